/*
 * Checks resource lookup over two temporary root folders: which root wins, whether the extension
 * may be left out, and how a missing resource is reported by the optional and the throwing loader.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

TEST(ResourcesTest, FindsByPathWithOrWithoutExtensionAcrossRoots)
{
    fs::path a = fs::temp_directory_path() / ("vexo-res-a-" + std::to_string(::getpid()));
    fs::path b = fs::temp_directory_path() / ("vexo-res-b-" + std::to_string(::getpid()));
    fs::create_directories(a / "Paddles");
    fs::create_directories(b / "Paddles");
    std::ofstream(a / "Paddles" / "Layout.txt") << "first";
    std::ofstream(b / "Paddles" / "Layout.txt") << "second";
    std::ofstream(b / "Paddles" / "Only.txt") << "only";
    // The roots are shared by the whole process, so they are saved here and put back before the
    // folders are deleted.
    auto saved = Resources::Roots();
    Resources::SetRoots({ a, b });

    // Roots are searched in the order given: Layout exists in both and comes from a, while Only is
    // found by going on to b.
    EXPECT_EQ(Resources::LoadText("Paddles/Layout"), "first");
    EXPECT_EQ(Resources::LoadText("Paddles/Layout.txt"), "first");
    EXPECT_EQ(Resources::LoadText("Paddles/Only"), "only");
    EXPECT_FALSE(Resources::TryLoadText("Paddles/Missing").has_value());
    try {
        (void)Resources::LoadText("Paddles/Missing");
        FAIL() << "a missing required resource must throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Resource not found: Paddles/Missing");
    }
    // Paths never leave the roots.
    EXPECT_FALSE(Resources::Find("../etc/passwd").has_value());
    EXPECT_FALSE(Resources::Find("/etc/passwd").has_value());

    Resources::SetRoots(saved);
    fs::remove_all(a);
    fs::remove_all(b);
}
