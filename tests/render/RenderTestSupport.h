/*
 * Both helpers change process-wide engine state in the constructor and put it back in the
 * destructor, so they are used as locals of one test. ScratchRoot puts a fresh temporary folder in
 * front of the resource roots; LogRecorder gathers log entries while stderr output is off.
 * ScratchRoots that overlap must be destroyed in reverse order, since each restores the root list
 * it found.
 */
#pragma once
// Helpers shared by the render tests: a scratch resource root the test fills with files, and a
// log recorder.
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace rendertest {

class ScratchRoot {
public:
    ScratchRoot()
    {
        // The process id separates test processes running side by side, the counter separates
        // several roots within one process.
        auto base = std::filesystem::temp_directory_path() / ("vexo-render-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        root = base;
        previous = engine::Resources::Roots();
        auto roots = previous;
        roots.insert(roots.begin(), root);
        engine::Resources::SetRoots(roots);
    }
    ~ScratchRoot()
    {
        engine::Resources::SetRoots(previous);
        std::error_code ec;
        // The error_code overload reports a failed delete without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(root, ec);
    }
    void Write(const std::string& relative, const std::string& text)
    {
        auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::filesystem::path& Path() const { return root; }

private:
    static inline int counter { 0 };
    std::filesystem::path root;
    std::vector<std::filesystem::path> previous;
};

class LogRecorder {
public:
    LogRecorder()
    {
        engine::Log::SetStderrEnabled(false);
        id = engine::Log::Subscribe([this](const engine::LogEntry& e) { entries.push_back(e); });
    }
    ~LogRecorder()
    {
        engine::Log::Unsubscribe(id);
        engine::Log::SetStderrEnabled(true);
    }
    std::vector<engine::LogEntry> Errors() const
    {
        std::vector<engine::LogEntry> out;
        for (auto& e : entries)
            if (e.Kind == engine::LogKind::Error)
                out.push_back(e);
        return out;
    }

private:
    int id { 0 };
    std::vector<engine::LogEntry> entries;
};

} // namespace rendertest
