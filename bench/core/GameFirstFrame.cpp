// The game's start-up path up to its first presented frame, then exit: what a player waits for
// between launching the game and seeing it.
#include "controller/VexoGame.h"
#include "engine/core/Application.h"
#include "engine/core/Args.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <epoxy/gl.h>

int main(int argc, char** argv)
{
    engine::Args::Set(argc, argv);
    engine::Log::SetStderrEnabled(false);
    engine::Resources::SetDefaultRoots(VEXO_DEFAULT_RESOURCE_ROOTS);
    engine::ApplicationOptions options;
    engine::Application app(options);
    app.Scene().CreateObject("VexoGame").AddComponent<VexoGame>();
    app.RunFrame();
    glFinish();
    return 0;
}
