// The game's start-up path up to its first presented frame, then exit: what a player waits for
// between launching the game and seeing it. Prints the steady-clock time (ns) at which the first
// frame was presented (the window's background, shown as soon as the window exists) and at which
// the first whole frame of the game (court and interface built and drawn) was presented.
#include "controller/VexoGame.h"
#include "engine/core/Application.h"
#include "engine/core/Args.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>

namespace {
long long NowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

int main(int argc, char** argv)
{
    engine::Args::Set(argc, argv);
    engine::Log::SetStderrEnabled(false);
    engine::Resources::SetDefaultRoots(VEXO_DEFAULT_RESOURCE_ROOTS);
    engine::ApplicationOptions options;
    engine::Application app(options);
    glFinish();
    long long presented = NowNs();
    app.Scene().CreateObject("VexoGame").AddComponent<VexoGame>();
    app.RunFrame();
    glFinish();
    long long whole = NowNs();
    std::printf("presented %lld\nwhole %lld\n", presented, whole);
    return 0;
}
