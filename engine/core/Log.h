#pragma once
// The program's log stream: every entry has a kind, every subscriber sees every entry in order,
// and entries also go to stderr unless that sink is switched off (tests do).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogKind { Info, Warning, Error, Assert, Exception };

struct LogEntry {
    LogKind Kind { LogKind::Info };
    std::string Message;
    std::string StackTrace;
};

std::string_view ToString(LogKind kind);

class Log {
public:
    using Subscriber = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogEntry entry);

    // Returns an id for Unsubscribe. Subscribers are called on the thread that logs; the game
    // logs from its main thread only.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int id);

    static void SetStderrEnabled(bool enabled);
};

} // namespace engine
