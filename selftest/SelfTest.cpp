/*
 * Maps each capture switch to the function that makes its routine, and gives the routines their
 * report writer and success log. Install hands the controller the lookup, not the table, so the
 * table is searched when a switch is asked for.
 */
#include "selftest/SelfTest.h"

#include "controller/VexoGame.h"
#include "engine/core/Log.h"
#include "selftest/PlatformCapture.h"
#include "selftest/LayoutCapture.h"
#include "selftest/ModeCapture.h"
#include "selftest/RuntimeSmoke.h"

#include <stdexcept>

const std::vector<SelfTest::Entry>& SelfTest::Routines()
{
    // Each capture's routine joins this table as it is written.
    static const std::vector<Entry> routines {
        { RuntimeSmoke::Switch, &RuntimeSmoke::Start },
        { PlatformCapture::PlatformSwitch, &PlatformCapture::Platform },
        { PlatformCapture::DuelSwitch, &PlatformCapture::Duel },
        { LayoutCapture::Switch, &LayoutCapture::Start },
        { ModeCapture::Switch, &ModeCapture::Start },
    };
    return routines;
}

void SelfTest::Install()
{
    VexoGame::SetCaptureRoutines(
        [](VexoGame& game, const std::string& captureSwitch) { return For(game, captureSwitch); });
}

engine::Routine SelfTest::For(VexoGame& game, std::string_view captureSwitch)
{
    // The first entry with the switch wins, and an entry without a function counts as no entry.
    for (const Entry& entry : Routines())
        if (entry.Switch == captureSwitch && entry.Start)
            return entry.Start(game);
    return {};
}

void SelfTest::WriteReport(const VexoGame& game, std::string_view fileName, const nlohmann::ordered_json& report)
{
    game.SelfTest().WriteSmokeFile(fileName, report.dump(4) + "\n");
}

void SelfTest::Passed(const std::string& line)
{
    // Searching backwards from position 0 tests only the start of the text: "VEXO_A" gives 0,
    // while "A VEXO_" gives no match and throws.
    if (line.rfind("VEXO_", 0) != 0)
        throw std::logic_error("A self-test success line must begin VEXO_: " + line);
    engine::Log::Info(line);
}
