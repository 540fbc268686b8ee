/*
 * Checks the scene's rules for lifecycle callbacks, lookup by name, parented transforms, throwing
 * components and quitting. Each test builds its own headless Application and steps it with
 * RunFrame, or lets Run loop until a component quits. Components leave their trace in a vector
 * owned by the test, where a tag before the callback's name tells who wrote it.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Lifecycle : Component {
    std::vector<std::string>* log { nullptr };
    std::string tag;
    // Taking the log here means it is set before any callback can run; the callbacks use it
    // without a null check.
    Lifecycle(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) { }
    void Awake() override { log->push_back(tag + ":awake"); }
    void OnEnable() override { log->push_back(tag + ":enable"); }
    void Start() override { log->push_back(tag + ":start"); }
    void Update() override { log->push_back(tag + ":update"); }
    void OnDisable() override { log->push_back(tag + ":disable"); }
    void OnDestroy() override { log->push_back(tag + ":destroy"); }
};

struct Faulty : Component {
    void Update() override { throw std::runtime_error("faulty update"); }
};

TEST(SceneTest, LifecycleOrderWithActivationAndDestroy)
{
    std::vector<std::string> log;
    Application app(HeadlessOptions());
    auto& parent = app.Scene().CreateObject("Parent");
    auto& child = app.Scene().CreateObject("Child", &parent);
    // The child's own active flag is left alone; the inactive parent is enough to hold back Awake
    // on a component added below it.
    parent.SetActive(false);
    child.AddComponent<Lifecycle>(&log, "c");
    EXPECT_TRUE(log.empty()); // not awake while inactive
    parent.SetActive(true);
    app.RunFrame(0.016);
    EXPECT_EQ(log, std::vector<std::string>({ "c:awake", "c:enable", "c:start", "c:update" }));
    log.clear();
    // Destroying the parent takes the child along. Find stops returning it at once, yet both
    // objects still count until the frame ends.
    app.Scene().Destroy(&parent);
    EXPECT_EQ(app.Scene().Find("Child"), nullptr);
    EXPECT_EQ(app.Scene().ObjectCount(), 2u); // removed at the end of the frame
    app.RunFrame(0.016);
    // There is no "c:update" here: a destroyed object gets no further update in the frame that
    // removes it, and it is disabled before it is destroyed.
    EXPECT_EQ(log, std::vector<std::string>({ "c:disable", "c:destroy" }));
    EXPECT_EQ(app.Scene().ObjectCount(), 0u);
}

TEST(SceneTest, FindByExactNameSkipsInactiveAndSerialsAreUnique)
{
    Application app(HeadlessOptions());
    auto& a = app.Scene().CreateObject("Court");
    auto& b = app.Scene().CreateObject("Court Frame");
    // "Court" is also the start of "Court Frame", so a prefix match could return the wrong object.
    // The lower-case lookup below shows that case matters.
    EXPECT_EQ(app.Scene().Find("Court"), &a);
    EXPECT_EQ(app.Scene().Find("Court Frame"), &b);
    EXPECT_EQ(app.Scene().Find("court"), nullptr);
    a.SetActive(false);
    EXPECT_EQ(app.Scene().Find("Court"), nullptr);
    EXPECT_EQ(app.Scene().FindIncludingInactive("Court"), &a);
    EXPECT_NE(a.Serial(), b.Serial());
}

TEST(SceneTest, WorldTransformFollowsParents)
{
    Application app(HeadlessOptions());
    auto& root = app.Scene().CreateObject("Root");
    auto& child = app.Scene().CreateObject("Child", &root);
    root.Transform().SetLocalPosition({ 1, 2, 0 });
    root.Transform().SetLocalEulerAngles({ 0, 0, 90 });
    root.Transform().SetLocalScale({ 2, 2, 2 });
    child.Transform().SetLocalPosition({ 1, 0, 0 });
    // Scale, then rotation, then translation: (1, 0, 0) doubled is (2, 0, 0), turned 90 degrees
    // about z is (0, 2, 0), and moved by (1, 2, 0) is (1, 4, 0).
    glm::vec3 p = child.Transform().Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    // A world position has to be taken back through the parent: (5, 5) less (1, 2) is (4, 3),
    // turned back 90 degrees is (3, -4), and halved gives the local (1.5, -2).
    child.Transform().SetPosition({ 5, 5, 0 });
    p = child.Transform().Position();
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.y, 5.0f, 1e-5f);
    // Reparenting with the world position kept.
    child.SetParent(nullptr, true);
    p = child.Transform().Position();
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.y, 5.0f, 1e-5f);
    // Three different angles, in degrees, reveal swapped axes. All stay well below 90, where Euler
    // angles become ambiguous.
    glm::vec3 e = Transform::QuatToEuler(Transform::EulerToQuat({ 30, 40, 50 }));
    EXPECT_NEAR(e.x, 30.0f, 1e-3f);
    EXPECT_NEAR(e.y, 40.0f, 1e-3f);
    EXPECT_NEAR(e.z, 50.0f, 1e-3f);
}

TEST(SceneTest, FailingComponentIsLoggedAndFrameGoesOn)
{
    std::vector<std::string> log; // outlives the scene, whose components write to it
    Application app(HeadlessOptions());
    Log::SetStderrEnabled(false);
    std::vector<LogEntry> entries;
    int id = Log::Subscribe([&](const LogEntry& e) { entries.push_back(e); });
    app.Scene().CreateObject("Bad").AddComponent<Faulty>();
    app.Scene().CreateObject("Good").AddComponent<Lifecycle>(&log, "g");
    app.RunFrame(0.016);
    // Unsubscribing comes before the ASSERT, which returns from the test on failure and would
    // leave the log holding a callback to dead locals.
    Log::Unsubscribe(id);
    Log::SetStderrEnabled(true);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Kind, LogKind::Exception);
    // The second object's update still ran in the frame where the first one threw.
    EXPECT_EQ(log.back(), "g:update");
}

TEST(SceneTest, QuitEndsRunWithExitCode)
{
    Application app(HeadlessOptions());
    struct Quitter : Component {
        int frames { 0 };
        void Update() override
        {
            // Counts 1, 2, 3 and quits in the third update. The final count of 3 shows that Run
            // starts no fourth frame.
            if (++frames == 3)
                Application::Quit(7);
        }
    };
    auto& q = app.Scene().CreateObject("Q").AddComponent<Quitter>();
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(q.frames, 3);
}

} // namespace
