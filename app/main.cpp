// The game program: the engine, the start-up scene with its one controller object, the loop.
#include "controller/VexoGame.h"
#include "engine/core/Application.h"
#include "engine/core/Args.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "selftest/SelfTest.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    engine::Args::Set(argc, argv);
    engine::Resources::SetDefaultRoots(VEXO_DEFAULT_RESOURCE_ROOTS);
    SelfTest::Install(); // the capture switches find their routines here
    try {
        engine::ApplicationOptions options;
        options.Window.Title = "Vexo";
        options.Window.Width = 540;
        options.Window.Height = 960;
        engine::Application app(options);
        app.Scene().CreateObject("VexoGame").AddComponent<VexoGame>();
        return app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexo: %s\n", e.what());
        return 1;
    }
}
