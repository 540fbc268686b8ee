// The duel's waiting and duel-choice screens in the online overlay.
#include "interface/DuelScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"

namespace {

using engine::TextAnchor;

// Given to the message label right after it is drawn, so QueueMessage can find the label by name
// and no member has to hold a pointer to it across redraws.
constexpr const char* MessageNode = "Duel message";

} // namespace

DuelScreens::DuelScreens(HudToolkit& toolkit, HudCallbacks& callbacks, AccountScreen& accountScreen,
    std::function<void()> showModesScreen, std::function<void()> hideModesScreen)
    : ui(toolkit)
    , on(callbacks)
    , account(accountScreen)
    , showModes(std::move(showModesScreen))
    , hideModes(std::move(hideModesScreen))
{
}

engine::GameObject& DuelScreens::Draw(const char* node)
{
    // Clearing comes first so that two screens never share the body. Body() is dereferenced on the
    // next line, so it must exist by the time this call returns.
    account.ClearPlatformBody(true);
    engine::GameObject& root = HudToolkit::Node(node, *account.Body());
    HudToolkit::Stretch(root);
    return root;
}

// Searches the body's direct children by name on each call instead of remembering what Draw
// returned. The open check comes first, so a root still lying in a closed overlay does not count
// as shown.
engine::GameObject* DuelScreens::Drawn(const char* node) const
{
    if (!account.PlatformScreenOpen() || !account.Body())
        return nullptr;
    for (engine::GameObject* child : account.Body()->Children())
        if (child->Name() == node)
            return child;
    return nullptr;
}

engine::GameObject* DuelScreens::QueueShown() const { return Drawn(QueueNode); }
engine::GameObject* DuelScreens::ChoicesShown() const { return Drawn(ChoicesNode); }

// Returns "" when the waiting screen is not up, and also when its message is itself empty, so the
// result alone cannot tell the two apart.
std::string DuelScreens::QueueMessage() const
{
    engine::GameObject* root = QueueShown();
    if (!root)
        return "";
    for (engine::GameObject* child : root->Children())
        if (child->Name() == MessageNode)
            if (auto* text = child->GetComponent<engine::Text>())
                return text->Value();
    return "";
}

void DuelScreens::Back()
{
    // Raised while the overlay is still open; the modes screen comes last, once the overlay has
    // been closed.
    HudToolkit::Raise(on.OnPlatformClose);
    account.ClosePlatformScreen();
    if (showModes)
        showModes();
}

void DuelScreens::QueueNotice(const std::string& message)
{
    // The menus are put back to the modes screen first, so leaving the overlay lands there; the
    // modes menu itself is hidden behind the overlay.
    if (showModes)
        showModes();
    if (hideModes)
        hideModes();
    engine::GameObject& root = Draw(QueueNode);
    ui.CommandBack(
        root, [this] { Back(); }, BackCaption);
    ui.Label(root, Title, 80, 260, 920, 120, 65, HudToolkit::White, TextAnchor::UpperLeft, true);
    engine::Text& text = ui.Label(root, message, 80, 490, 920, 350, 32, HudToolkit::Muted, TextAnchor::UpperLeft, true);
    text.Object().SetName(MessageNode);
}

void DuelScreens::ShowDuelChoices()
{
    engine::GameObject& root = Draw(ChoicesNode);
    ui.Label(root, Title, 70, 235, 940, 104, 59, HudToolkit::White, TextAnchor::UpperLeft, true);
    ui.CommandBack(
        root,
        [this] {
            // Unlike Back(), this does not raise OnPlatformClose, because no search is started
            // from this screen.
            account.ClosePlatformScreen();
            if (showModes)
                showModes();
        },
        BackCaption);
    ui.Label(root, ChoicesNotice, 90, 525, 900, 130, 33, HudToolkit::Muted, TextAnchor::UpperLeft, true);
}
