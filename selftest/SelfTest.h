#pragma once
// What every self-test routine shares beyond the controller: the table of routines the capture
// switches start, the indented JSON reports, and the success lines of passed checks.
#include "engine/core/Routine.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

class VexoGame;

class SelfTest {
public:
    using RoutineFactory = engine::Routine (*)(VexoGame&);
    struct Entry {
        std::string_view Switch;
        RoutineFactory Start { nullptr };
    };

    // The routines of this build, by capture switch. A switch without an entry fails its run.
    static const std::vector<Entry>& Routines();
    // Hands the table to the controller; call before the controller is added to the scene.
    static void Install();
    // The routine a switch starts, or an empty routine when this build has none for it.
    static engine::Routine For(VexoGame& game, std::string_view captureSwitch);

    // Writes a report as indented JSON ("pretty", four spaces, keys in the record's order) to
    // the output folder, atomically.
    static void WriteReport(const VexoGame& game, std::string_view fileName, const nlohmann::ordered_json& report);
    // Logs the success line of a passed check; the text must begin "VEXO_".
    static void Passed(const std::string& line);
};
