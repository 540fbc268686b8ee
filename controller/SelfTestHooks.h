#pragma once
// Self-test mode as the controller sees it: the capture switches read at start-up, the output
// folder and the files written to it, the counters the self-test routines check, the log watcher
// that fails a run on the first error, the exit codes and the screenshot of the court with its
// interface. The arena and the interface given at construction must outlive this object.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ArenaPresentation;
class GameHud;

class SelfTestHooks {
public:
    // The capture switches in the order they are compared.
    static const std::array<std::string_view, 5> CaptureSwitches;
    // Starts the routine of one capture switch; the routines live above the controller.
    using StartCapture = std::function<void(const std::string& captureSwitch)>;

    // A capture switch found on the command line and the output folder after it.
    struct CaptureRequest {
        std::string Switch;
        std::string Folder;
        bool operator==(const CaptureRequest&) const = default;
    };
    // The capture switches of a command line in order. A switch needs the folder after it (the
    // last argument is never a switch), and that folder is never itself read as a switch.
    static std::vector<CaptureRequest> ParseCaptureSwitches(const std::vector<std::string>& args);
    // Whether the command line asks for self-test mode (before anything is built).
    static bool Requested(const std::vector<std::string>& args) { return !ParseCaptureSwitches(args).empty(); }

    // Keeps the player's preferences file as it was for the life of a self-test process: saves
    // are held, and the changes the run made in memory are dropped when it ends, however it ends.
    class PreferencesHold {
    public:
        PreferencesHold();
        ~PreferencesHold();
        PreferencesHold(const PreferencesHold&) = delete;
        PreferencesHold& operator=(const PreferencesHold&) = delete;

    private:
        bool wasHeld;
    };

    // Seconds a whole self-test run may take before it fails; VEXO_SELFTEST_TIMEOUT (seconds)
    // overrides it.
    static constexpr double DefaultTimeoutSeconds = 600.0;
    static double TimeoutSeconds();

    SelfTestHooks(ArenaPresentation& arena, GameHud& hud, StartCapture startCapture);
    ~SelfTestHooks();
    SelfTestHooks(const SelfTestHooks&) = delete;
    SelfTestHooks& operator=(const SelfTestHooks&) = delete;

    // Start-up's look at the command line: every capture switch followed by a folder sets
    // self-test mode, records the folder, creates it, watches the log and starts its routine.
    // A folder that cannot be created fails the run at once.
    void ExamineCaptureSwitches(const std::vector<std::string>& args);
    // The log outlives the game (tests boot several in one process): let go of it.
    void StopWatchingLog();

    bool Active() const { return active; }
    bool PlatformVerification() const { return platformVerification; }
    bool VerifySelectedGear() const { return verifySelectedGear; }
    void SetVerifySelectedGear(bool value) { verifySelectedGear = value; }
    const std::string& SmokePath() const { return smokePath; }

    // What the routines count: paddle returns on either side, points, frames with a curve in
    // flight, arenas visited.
    int SmokeHits() const { return smokeHits; }
    int SmokeGoals() const { return smokeGoals; }
    int SmokeCurveFrames() const { return smokeCurveFrames; }
    int SmokeArenas() const { return smokeArenas; }
    void CountHit() { ++smokeHits; }
    void CountGoal() { ++smokeGoals; }
    void CountCurveFrame() { ++smokeCurveFrames; }
    void AddSmokeArena() { ++smokeArenas; }

    // The output folder joined with a bare file name; anything else (a folder part, "..", an
    // empty name) is refused, so a name built from data never writes outside the folder.
    std::filesystem::path SmokeFile(std::string_view fileName) const;
    // Writes bytes to a file of the output folder, atomically.
    void WriteSmokeFile(std::string_view fileName, std::string_view bytes) const;
    // Renders the court and the interface through the game camera into an off-screen target of
    // the screen's size and writes it as a PNG to the output folder.
    void Capture(const std::string& filename);
    // A routine's end: 0 when it passed every check, 2 when it failed. A failure ends the program
    // with 2 at once; the program ends with 0 only when every routine started has passed, and a
    // run that already failed stays failed.
    void EndSelfTest(int code);
    // What a routine is about to wait for, named in the time-out's message.
    void Step(const std::string& captureSwitch, std::string step);
    // Once per frame: fails the run when it has gone on longer than its time-out. Measured on
    // the wall clock (seconds of WallClock()), which counts everything, screenshots included.
    void CheckTimeout(double wallClock);
    static double WallClock();
    double StartedAt() const { return startedAt; }
    int RoutinesStarted() const { return routinesStarted; }
    int RoutinesPassed() const { return routinesPassed; }
    bool Failed() const { return failed; }

private:
    void WatchLog();

    ArenaPresentation& arena;
    GameHud& hud;
    StartCapture startCapture;
    bool active { false };
    bool platformVerification { false };
    bool verifySelectedGear { false };
    bool failed { false };
    std::string smokePath;
    int smokeHits { 0 };
    int smokeGoals { 0 };
    int smokeCurveFrames { 0 };
    int smokeArenas { 0 };
    std::vector<int> logWatchers;
    int routinesStarted { 0 };
    int routinesPassed { 0 };
    double startedAt { 0.0 };
    double timeout { DefaultTimeoutSeconds };
    bool timedOut { false };
    std::map<std::string, std::string> steps;
};
