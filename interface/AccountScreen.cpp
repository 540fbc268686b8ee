// The account's screens: the online overlay, the gate and recovery cards, the hub, the wallet
// pills and the account card's viewport above the on-screen keyboard.
#include "interface/AccountScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/GameHudWidgets.h"
#include "interface/HomeScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "presentation/ArenaPresentation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

using engine::TextAnchor;
using Content = engine::InputField::ContentType;

constexpr const char* LogoTexture = "Brand/VexoSkarnTrajectory";

// Percent-escapes everything but the unreserved characters, for a mail link's query.
std::string EscapeUriData(const std::string& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned so that isalnum gets a valid argument and the shift stays within
    // the hex table for UTF-8 text. The two bytes C3 A7 of "ç" become "%C3%A7", and a space
    // becomes "%20".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

// Keeps references only, so the toolkit, callbacks and home screen must outlive this object. No
// widget exists until Construct.
AccountScreen::AccountScreen(HudToolkit& toolkit, HudCallbacks& callbacks, HomeScreen& homeScreen)
    : ui(toolkit)
    , on(callbacks)
    , home(homeScreen)
{
}

bool AccountScreen::AccountRequired() const { return on.accountRequired; }

// Also false before Construct, while the overlay pointer is still null.
bool AccountScreen::PlatformScreenOpen() const { return platformScreen && platformScreen->ActiveSelf(); }

void AccountScreen::Construct()
{
    // The icons come first because BalancePills, called just below for the home wallet, draws
    // them.
    coinIcon = HudToolkit::PowerMedallion("Coin");
    diamondIcon = HudToolkit::PowerMedallion("Diamond");

    // Without a heading the home wallet and its labels stay null, and SetPlatformSummary and
    // WriteBalances then skip them.
    if (engine::GameObject* heading = home.Heading()) {
        homeWallet = &HudToolkit::Node("Home wallet", *heading);
        HudToolkit::Position(*homeWallet, 552, 162, 474, 62);
        homeBalances = BalancePills(*homeWallet, 0, 0, 231, 62);
    }

    platformScreen = &ui.Overlay("Orvik account and shop", 1.0f);
    ui.CommandBackdrop(*platformScreen, false);
    auto& contrast
        = ui.ImageAt(*platformScreen, "Contraste da conta", 0, 0, 1080, 1920, { 0.025f, 0.052f, 0.082f, 0.76f });
    contrast.SetRaycastTarget(false);
    platformBody = &HudToolkit::Node("Platform content", *platformScreen);
    HudToolkit::Stretch(*platformBody);
    // The notice hangs on the overlay and not on the body, so clearing the body does not destroy
    // it.
    platformNotice
        = &ui.Label(*platformScreen, "", 80, 1510, 920, 100, 25, HudToolkit::White, TextAnchor::MiddleCenter, true);
    platformScreen->SetActive(false);
}

// Drops the pointers only; the fields themselves go with the body. FieldText reads a forgotten
// field as an empty string.
void AccountScreen::ForgetFields() { accountEmail = accountPassword = accountName = accountConfirm = nullptr; }

// Every screen drawn here starts with this call. It empties the body, forgets each pointer into
// it, and also opens the overlay and brings it to the top. Whatever a screen records about itself,
// such as `drawn` or its balances, has to be set after the call, since it is reset here.
void AccountScreen::ClearPlatformBody(bool showLogo)
{
    if (!platformBody)
        return;
    // Raised while the old widgets still exist and before the generation moves.
    if (BodyCleared)
        BodyCleared();
    // The loop detaches each child from the body, so it walks a copy of the list instead of one
    // that changes under it.
    const std::vector<engine::GameObject*> children = platformBody->Children();
    for (engine::GameObject* child : children) {
        // Hiding and detaching first takes the old screen out of the body at once, whenever the
        // destruction itself takes effect.
        child->SetActive(false);
        child->SetParent(nullptr, false);
        platformBody->Scene().Destroy(child);
    }
    // The account cards pass false because AccountCard draws its own logo inside the scrolling
    // content.
    if (showLogo)
        ui.EquipmentArt(*platformBody, engine::Texture2D::Load(LogoTexture), "Logo Vexo Skarn", 344, 9, 392, 171);
    // From here on, all pointers to the destroyed widgets are dropped together. One left behind
    // would be used later by SetPasswordFormBusy, LayoutAccountViewport or SetPlatformSummary,
    // which test for null or walk the list but cannot tell a dead widget.
    ForgetFields();
    ++bodyGeneration;
    accountNotice = nullptr;
    accountScroll = nullptr;
    accountViewport = accountContent = nullptr;
    accountActions.clear();
    drawn.clear();
    screenBalances = {};
    platformNotice->SetText("");
    platformScreen->SetActive(true);
    HudToolkit::BringToTop(platformScreen);
    // Puts the notice back under the overlay at the place Construct gave it, then makes it the
    // last sibling so that the body does not cover it. The notice is already among the children
    // when they are counted, so size - 1 is the last index.
    platformNotice->Object().SetParent(platformScreen, false);
    HudToolkit::Position(platformNotice->Object(), 80, 1510, 920, 100);
    platformNotice->Object().SetSiblingIndex(platformScreen->Children().size() - 1);
}

// Hides the overlay without clearing it: the body, its field pointers and `drawn` stay as they
// were until the next ClearPlatformBody.
void AccountScreen::ClosePlatformScreen()
{
    if (!platformScreen)
        return;
    // The navigation bar may be sitting on the overlay. It is handed back to the home screen
    // first, or it would be hidden along with the overlay.
    if (home.NavigationOn(platformScreen))
        home.ShowHomeNavigation(home.Root(), int(HomeScreen::HomeTab::Play));
    platformScreen->SetActive(false);
}

void AccountScreen::PlatformMessage(const std::optional<std::string>& text)
{
    // The card's own notice wins while the overlay is open; otherwise the text goes to the
    // overlay's notice. No text clears the chosen one.
    engine::Text* target = PlatformScreenOpen() && accountNotice ? accountNotice : platformNotice;
    if (target)
        target->SetText(text.value_or(""));
}

void AccountScreen::ShowFormNotice(const std::string& text)
{
    if (accountNotice)
        accountNotice->SetText(text);
}

// Setting this true hides the navigation, but setting it false does not bring it back. A gate
// already on screen is not redrawn either: its return button and card height follow the value at
// the time it was drawn.
void AccountScreen::RequireAccount(bool value)
{
    on.accountRequired = value;
    if (value)
        home.HideNavigation();
}

void AccountScreen::ShowAccountScreen(const PlatformBootstrap* data)
{
    on.socialFromHome = false;
    on.progressionFromHome = false;
    // If the bar is already on the overlay, it is shown again there with the Profile tab selected.
    if (!on.accountRequired && home.NavigationOn(platformScreen))
        home.ShowHomeNavigation(platformScreen, int(HomeScreen::HomeTab::Profile));
    if (!data) {
        DrawAccountGate(false, "");
        return;
    }

    ClearPlatformBody(true);
    drawn = "hub";
    engine::GameObject& body = *platformBody;
    if (!on.accountRequired)
        ui.CommandBack(
            body, [this] { HudToolkit::Raise(on.OnPlatformClose); }, "←  Voltar");
    ui.Label(body, "SUA CONTA ORVIK", 85, 255, 910, 105, 62, HudToolkit::White, TextAnchor::UpperLeft, true);
    const PlatformAccount account = data->account.value_or(PlatformAccount {});
    ui.Label(
        body, account.displayName.value_or(""), 80, 450, 920, 65, 44, HudToolkit::White, TextAnchor::MiddleLeft, true);
    ui.Label(body, account.email.value_or(""), 80, 535, 920, 50, 28, HudToolkit::Muted, TextAnchor::MiddleLeft, true);
    // BalancePills first fills the pills from the stored wallet, then the snapshot's wallet
    // replaces the numbers. A snapshot without a wallet leaves the stored ones showing.
    screenBalances = BalancePills(body, 80, 635, 224, 58);
    WriteBalances(screenBalances, data->wallet);

    // Builds the press action for one section. The returned lambda keeps the bare pointer, so the
    // section must be a string literal or something else that lives as long as the button. The
    // callback is looked up at the press, so it may be set after the hub is drawn.
    auto progression = [this](const char* section) {
        return [this, section] {
            if (on.OnProgression)
                on.OnProgression(section);
        };
    };
    // One line of the hub's menu: two buttons sharing a top edge, each with its own caption,
    // action and font size.
    struct Row {
        float y;
        const char* left;
        std::function<void()> leftAction;
        int leftSize;
        const char* right;
        std::function<void()> rightAction;
        int rightSize;
    };
    // Rows stand 100 apart and the buttons are 83 high, which leaves a gap of 17. The last row
    // ends at 1243, just above the privacy button at 1260, so another row means moving the buttons
    // below.
    const Row rows[] = {
        { 760, "PASSE", progression("pass"), 27, "RANKINGS", progression("rankings"), 27 },
        { 860, "CORREIO", progression("mail"), 27, "TÍTULOS", progression("titles"), 27 },
        { 960, "RESGATAR CÓDIGO", progression("redeem"), 24, "AJUSTES",
            [this] {
                ClosePlatformScreen();
                HudToolkit::Raise(OpenSettings);
            },
            27 },
        { 1060, "LOJA", [this] { HudToolkit::Raise(on.OnShop); }, 27, "MISSÕES", progression("missions"), 27 },
        { 1160, "AMIGOS",
            [this] {
                on.socialFromHome = false;
                if (on.OnSocialFriends)
                    on.OnSocialFriends(false);
            },
            27, "CONFIGURAÇÕES DO CHAT", [this] { HudToolkit::Raise(on.OnChatSettings); }, 24 },
    };
    for (const Row& row : rows) {
        ui.CommandButton(body, row.left, 80, row.y, 440, 83, row.leftAction, row.leftSize);
        ui.CommandButton(body, row.right, 550, row.y, 450, 83, row.rightAction, row.rightSize);
    }
    ui.CommandButton(
        body, "PRIVACIDADE", 550, 1260, 450, 72, [this] { HudToolkit::Raise(on.OnPlatformPrivacy); }, 23);
    // The path begins with a slash, so the MakerSite setting must not end with one.
    ui.CommandButton(
        body, "SOLICITAR EXCLUSÃO DA CONTA", 80, 1350, 920, 70, [this] { Open(addresses.MakerSite + DeletionPath); },
        23);
    ui.CommandButton(
        body, "SAIR DA CONTA", 80, 1435, 920, 80, [this] { HudToolkit::Raise(on.OnPlatformLogout); }, 25);
}

// Draws the sign-in form or the registration form on a fresh card. Only the e-mail passes from one
// form to the other; whatever was typed in the password and name fields is lost with the old body.
void AccountScreen::DrawAccountGate(bool registration, const std::string& email)
{
    ClearPlatformBody(false);
    if (home.NavigationOn(platformScreen))
        home.HideNavigation();
    ForgetFields();
    drawn = registration ? "registration" : "gate";
    // The height must hold the lowest button. With the return button, sign-in ends at 1224 + 308 +
    // 124 = 1656, within 1681. When an account is required that button is left out, and the switch
    // button ends at 1224 + 160 + 127 = 1511, within 1540.
    const float height = !on.accountRequired ? 1681.0f : registration ? 1580.0f : 1540.0f;
    engine::GameObject& card = registration
        ? AccountCard("Crie sua conta Orvik", "Use a mesma conta em todos os jogos da Orvik.", height)
        : AccountCard("Entre para jogar", "Acesse sua conta Orvik para sincronizar seu progresso.", height);

    // Top of the e-mail field; the fields below it are placed from here in steps of 203. A field
    // takes 51 + 136 = 187, so 16 remain between two of them. Registration starts higher, at 452,
    // because the name field replaces the two browser buttons.
    float c = 590;
    if (registration) {
        accountName
            = &AccountField(card, "Nome", 241, int(Content::Standard), 40, "Como quer aparecer no jogo?", false);
        c = 452;
    } else {
        AccountAction(
            card, "Continuar com Google", 225, 144,
            [this] {
                if (on.OnPlatformLogin)
                    on.OnPlatformLogin("google");
            },
            true);
        AccountAction(
            card, "Entrar pelo navegador", 385, 134,
            [this] {
                if (on.OnPlatformLogin)
                    on.OnPlatformLogin("orvik-browser");
            },
            false);
        ui.Label(card, "ou entre com e-mail e senha", 44, 528, 856, 49, 34, HudToolkit::Muted, TextAnchor::MiddleCenter,
            true);
    }
    accountEmail = &AccountField(card, "E-mail", c, int(Content::EmailAddress), 254, "Seu endereço de e-mail", false);
    accountEmail->SetText(email);
    // The twelve characters are only a hint here; SubmitGate passes on whatever was typed.
    accountPassword = &AccountField(card, "Senha", c + 203, int(Content::Password), 128,
        registration ? "Pelo menos 12 caracteres" : "Digite sua senha", true);
    if (registration)
        accountConfirm = &AccountField(
            card, "Confirme a senha", c + 406, int(Content::Password), 128, "Digite a senha novamente", false);
    else
        AccountAction(
            card, "Esqueci minha senha", 998, 126, [this] { DrawAccountRecovery(FieldText(accountEmail)); }, false);

    // Top of the submit button. The notice sits 88 above it, and the buttons below are placed from
    // it too.
    const float b = registration ? 1218 : 1224;
    accountNotice = &ui.Label(card, "", 48, b - 88, 848, 78, 34, HudToolkit::White, TextAnchor::MiddleCenter, true);
    AccountAction(
        card, registration ? "Criar conta Orvik" : "Entrar", b, 144, [this, registration] { SubmitGate(registration); },
        true);
    AccountAction(
        card, registration ? "Já tenho conta" : "Criar conta Orvik", b + 160, 127,
        [this, registration] { DrawAccountGate(!registration, FieldText(accountEmail)); }, false);
    if (!on.accountRequired)
        AccountAction(
            card, "Voltar ao jogo", b + 308, 124, [this] { HudToolkit::Raise(on.OnPlatformClose); }, false);
}

// Collects the texts as typed. On the sign-in form the name and confirmation pointers are null, so
// those two arrive empty.
void AccountScreen::SubmitGate(bool registration)
{
    GateForm form;
    form.Registration = registration;
    form.Email = FieldText(accountEmail);
    form.Password = FieldText(accountPassword);
    form.Name = FieldText(accountName);
    form.Confirm = FieldText(accountConfirm);
    if (SubmitForm)
        SubmitForm(form);
}

// Draws the recovery card, which has no input fields. The e-mail is only carried along, so that
// returning to the login can fill it in again.
void AccountScreen::DrawAccountRecovery(const std::string& email)
{
    ClearPlatformBody(false);
    ForgetFields();
    drawn = "recovery";
    engine::GameObject& card = AccountCard("Recuperar acesso", "Escolha como você costuma entrar.", 1245);
    ui.Label(card, "CONTA GOOGLE", 44, 235, 856, 52, 37, HudToolkit::White, TextAnchor::MiddleLeft, true);
    ui.Label(card, "Recupere a senha do Google ou volte a entrar pelo navegador.", 44, 293, 856, 104, 36,
        HudToolkit::Muted, TextAnchor::UpperLeft, true);
    AccountAction(
        card, "Recuperar conta Google", 408, 138, [this] { Open(addresses.GoogleRecovery); }, true);
    AccountAction(
        card, "Entrar pelo navegador", 560, 130,
        [this] {
            if (on.OnPlatformLogin)
                on.OnPlatformLogin("orvik-browser");
        },
        false);
    ui.Label(card, "SENHA DA CONTA ORVIK", 44, 729, 856, 50, 37, HudToolkit::White, TextAnchor::MiddleLeft, true);
    ui.Label(card, "Peça ajuda pelo suporte usando seu e-mail cadastrado.", 44, 786, 856, 88, 36, HudToolkit::Muted,
        TextAnchor::UpperLeft, true);
    // The subject holds spaces and accented letters, so it is escaped before it goes into the
    // link. The mail address is inserted as it stands.
    AccountAction(
        card, "Falar com o suporte Orvik", 879, 138,
        [this] { Open("mailto:" + addresses.SupportMail + "?subject=" + EscapeUriData(RecoverySubject)); }, false);
    AccountAction(
        card, "Voltar ao login", 1033, 130, [this, email] { DrawAccountGate(false, email); }, false);
    accountNotice = &ui.Label(card, "", 48, 1165, 848, 70, 33, HudToolkit::White, TextAnchor::MiddleCenter, true);
}

// Builds the scrolling frame shared by the gate and recovery cards and returns the inner surface,
// so callers' coordinates count from the card's corner and not from the screen's. It sets the
// scroll pointers that LayoutAccountViewport needs, and must therefore run after
// ClearPlatformBody.
engine::GameObject& AccountScreen::AccountCard(const std::string& title, const std::string& hint, float height)
{
    // Fully transparent, yet a raycast target, so that a drag beside the card also reaches the
    // scroll view.
    auto& viewport = ui.ImageAt(*platformBody, "Account scroll viewport", 0, 0, 1080, 1920, glm::vec4(0.0f));
    viewport.SetRaycastTarget(true);
    viewport.Object().AddComponent<engine::RectMask2D>();
    auto& content = HudToolkit::Node("Account scroll content", viewport.Object());
    // The card starts at 227 and 20 are left below it, hence 247. A card of 1681 gives 1928,
    // slightly taller than the screen; one of 1540 gives 1787 and is raised to 1920, so it scrolls
    // only once the keyboard shortens the viewport.
    HudToolkit::Position(content, 0, 0, 1080, std::max(1920.0f, height + 247.0f));
    auto& scroll = viewport.Object().AddComponent<engine::ScrollRect>();
    scroll.SetViewport(viewport.Object().GetComponent<engine::RectTransform>());
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll.SetScrollSensitivity(44);
    accountScroll = &scroll;
    accountViewport = &viewport.Object();
    accountContent = &content;

    ui.EquipmentArt(content, engine::Texture2D::Load(LogoTexture), "Vexo Skarn", 272, 19, 536, 207);
    auto& rim = ui.RoundedSurface(content, "Account card rim", 68, 227, 944, height, { 0.25f, 0.61f, 0.69f, 0.68f });
    // Inset by 2 on each side of the rim, which leaves the rim visible as a thin border.
    auto& card
        = ui.RoundedSurface(rim.Object(), "Account card", 2, 2, 940, height - 4, { 0.025f, 0.059f, 0.102f, 0.96f });
    ui.Label(card.Object(), title, 32, 32, 876, 101, 68, HudToolkit::White, TextAnchor::MiddleCenter, true);
    ui.Label(card.Object(), hint, 44, 137, 852, 68, 32, HudToolkit::Muted, TextAnchor::MiddleCenter, true);
    return card.Object();
}

// Adds a full-width button and, unless it is to stay available, lists it among those
// SetPasswordFormBusy disables. The returned reference holds until the body is next cleared.
engine::Button& AccountScreen::AccountAction(engine::GameObject& parent, const std::string& label, float y,
    float height, std::function<void()> action, bool primary, bool availableWhileBusy)
{
    engine::Button& button = primary ? ui.CommandPrimaryButton(parent, label, 43, y, 854, height, std::move(action), 41)
                                     : ui.CommandButton(parent, label, 43, y, 854, height, std::move(action), 41);
    if (!availableWhileBusy)
        accountActions.push_back(&button);
    return button;
}

// Builds a caption, a box and an input field 187 high in all. The content type comes as an int
// because the header only forward-declares InputField and cannot name its nested enum; it is cast
// back here.
engine::InputField& AccountScreen::AccountField(engine::GameObject& parent, const std::string& title, float y,
    int content, int limit, const std::string& hint, bool showPassword)
{
    ui.Label(parent, title, 47, y, 845, 46, 38, HudToolkit::White, TextAnchor::UpperLeft, false);
    auto& box = ui.RoundedSurface(parent, title, 43, y + 51, 854, 136, HudToolkit::SurfaceSecondary);
    box.SetRaycastTarget(true);
    auto& field = box.Object().AddComponent<engine::InputField>();
    field.SetTargetGraphic(&box);
    field.SetContentType(Content(content));
    field.SetCharacterLimit(limit);
    // With the toggle at 634, the text must stop before it: 24 + 591 = 615. Without one it may run
    // to 826 of the box's 854.
    const float w = showPassword ? 591.0f : 802.0f;
    auto& text = ui.Label(box.Object(), "", 24, 0, w, 136, 42, HudToolkit::White, TextAnchor::MiddleLeft, false);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // Typed markup is shown as typed and not interpreted.
    text.SetSupportRichText(false);
    auto& placeholder
        = ui.Label(box.Object(), hint, 24, 0, w, 136, 37, HudToolkit::Muted, TextAnchor::MiddleLeft, true);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    field.SetCaretColor(HudToolkit::White);
    if (showPassword) {
        // The caption is only known once the button exists; the press reads it through here.
        auto caption = std::make_shared<engine::Text*>(nullptr);
        // The lambda keeps a raw pointer to the field. The toggle is a child of the field's own
        // box, so both go together when the body is cleared.
        engine::InputField* shown = &field;
        engine::Button& toggle = ui.SurfaceButton(
            box.Object(), "Mostrar", 634, 6, 210, 124,
            [shown, caption] {
                // The state before the press: a hidden password becomes readable, and the caption
                // then offers to hide it.
                const bool hidden = shown->Content() == Content::Password;
                shown->SetContentType(hidden ? Content::Standard : Content::Password);
                // Sets the same text again under the new content type, without reporting a change
                // of value.
                shown->SetTextWithoutNotify(shown->Value());
                if (*caption)
                    (*caption)->SetText(hidden ? "Ocultar" : "Mostrar");
            },
            33, false);
        *caption = hudwidgets::CaptionOf(toggle);
        // Listed with the actions so that the toggle is disabled too while the form is busy.
        accountActions.push_back(&toggle);
    }
    return field;
}

// Draws two pills side by side and returns their labels, coins at 0 and diamonds at 1, the order
// WriteBalances relies on. The second starts width + 8 further right: on the hub at 80 + 224 + 8 =
// 312. Both show the stored wallet at first, or stay blank if there is none.
std::array<engine::Text*, 2> AccountScreen::BalancePills(
    engine::GameObject& root, float x, float y, float width, float height)
{
    std::array<engine::Text*, 2> labels {};
    for (int i = 0; i < 2; ++i) {
        auto& pill = ui.RoundedSurface(root, i == 0 ? "Moedas" : "Diamantes", x + (width + 8) * float(i), y, width,
            height, HudToolkit::SurfaceSecondary);
        ui.EquipmentArt(pill.Object(), i == 0 ? coinIcon : diamondIcon, "Icon", 3, 2, height - 4, height - 4);
        auto& label = ui.Label(pill.Object(), "", height + 1, 0, width - height - 4, height, 29, HudToolkit::White,
            TextAnchor::MiddleLeft, false);
        label.SetResizeTextForBestFit(true);
        label.SetResizeTextMinSize(13);
        label.SetResizeTextMaxSize(36);
        label.SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
        labels[size_t(i)] = &label;
    }
    WriteBalances(labels, wallet);
    return labels;
}

std::string AccountScreen::FormatWhole(std::int64_t value)
{
    const bool negative = value < 0;
    // The magnitude in unsigned arithmetic, so the most negative value formats too.
    std::uint64_t magnitude = negative ? ~std::uint64_t(value) + 1 : std::uint64_t(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when the digits left, itself included, are a multiple of
        // three. In "1234567" that holds at i = 1 (six left) and i = 4 (three left), giving
        // "1.234.567". The test on i keeps "123" from starting with a separator.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// With no wallet, or with either label missing, nothing is written: the labels keep their earlier
// text and are not blanked.
void AccountScreen::WriteBalances(const std::array<engine::Text*, 2>& fields, const std::optional<PlatformWallet>& held)
{
    if (!held || !fields[0] || !fields[1])
        return;
    fields[0]->SetText(FormatWhole(held->coins));
    fields[1]->SetText(FormatWhole(held->diamonds));
}

void AccountScreen::AddScreenBalances(
    engine::GameObject& root, float x, float y, float width, float height, const std::optional<PlatformWallet>& shown)
{
    // Replaces the remembered pair, so later summaries update these pills. If `shown` is empty,
    // the stored wallet's numbers stay.
    screenBalances = BalancePills(root, x, y, width, height);
    WriteBalances(screenBalances, shown);
}

// Stores the products and wallet and refreshes the pills. Null empties both and hides the home
// wallet, but pills on an open online screen keep their last numbers because WriteBalances skips a
// missing wallet.
void AccountScreen::SetPlatformSummary(const PlatformBootstrap* data)
{
    rewardProducts = data ? data->products : std::vector<PlatformProduct> {};
    wallet = data ? data->wallet : std::nullopt;
    if (homeWallet)
        homeWallet->SetActive(wallet.has_value());
    WriteBalances(homeBalances, wallet);
    WriteBalances(screenBalances, wallet);
}

// Locks or unlocks the listed buttons and the current fields. Unlocking leaves the busy text in
// place; it stays until another message or a new screen replaces it.
void AccountScreen::SetPasswordFormBusy(bool pending)
{
    for (engine::Button* button : accountActions)
        if (button)
            button->SetInteractable(!pending);
    for (engine::InputField* field : { accountEmail, accountPassword, accountName, accountConfirm })
        if (field)
            field->SetInteractable(!pending);
    if (pending)
        PlatformMessage(std::string(BusyText));
}

void AccountScreen::LayoutAccountViewport(const ResponsiveLayout::Fit& fit)
{
    // The keyboard's upper edge is Y plus Height, as screen pixels are counted upward from the
    // bottom here.
    const float keyboardTop = engine::Input::TouchScreenKeyboardVisible()
        ? engine::Input::TouchScreenKeyboardArea().Y + engine::Input::TouchScreenKeyboardArea().Height
        : 0.0f;
    LayoutAccountViewport(fit, keyboardTop);
}

// Shortens the viewport to the part above the keyboard and, when the height changes, scrolls the
// selected field into view.
void AccountScreen::LayoutAccountViewport(const ResponsiveLayout::Fit& fit, float keyboardTop)
{
    if (!accountViewport || !accountContent || !PlatformScreenOpen())
        return;
    const float scale = fit.Scale > 0.0f ? fit.Scale : 1.0f;
    // Turns the covered pixels into layout units. With a scale of 0.5, content starting at 40 and
    // a keyboard top of 640, (640 - 40) / 0.5 = 1200 are covered and 720 remain. A keyboard that
    // ends below the content covers nothing.
    const float covered = std::max(0.0f, keyboardTop - fit.Content.Y) / scale;
    const float h = std::clamp(1920.0f - covered, MinimumViewport, 1920.0f);
    auto* viewRect = accountViewport->GetComponent<engine::RectTransform>();
    // This runs on every layout pass. Returning when the height has not really changed leaves the
    // user's own scrolling alone.
    if (std::abs(viewRect->Rect().Height - h) < 1.0f)
        return;
    HudToolkit::Position(*accountViewport, 0, 0, 1080, h);

    auto* events = engine::EventSystem::Current();
    engine::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    if (!selected || !selected->GetComponent<engine::InputField>() || !accountScroll)
        return;
    bool inside = false;
    // Walks up the parents, so that a field outside this card does not move its scroll.
    for (engine::GameObject* o = selected; o; o = o->Parent())
        inside = inside || o == accountContent;
    if (!inside)
        return;
    auto* contentRect = accountContent->GetComponent<engine::RectTransform>();
    const engine::UiRect field = selected->GetComponent<engine::RectTransform>()->CanvasBounds();
    const engine::UiRect content = contentRect->CanvasBounds();
    // Canvas units per local unit of the content, so that the distance below can be compared with
    // h and H.
    const float canvasScale = content.Height > 0.0f ? content.Height / contentRect->Rect().Height : 1.0f;
    const float c = (field.Y - (content.Y + content.Height)) / canvasScale; // negative downward
    const float H = contentRect->Rect().Height;
    // Scrolls only if the content is taller than the viewport and the field's lower edge lies
    // beyond the first h units.
    if (H - h > 0.0f && h < -c) {
        // The share of the scroll range that brings the field's lower edge to 30 above the
        // viewport's bottom. With H = 1920, h = 720 and c = -1000, n = 310 / 1200, about 0.26. The
        // position counts 1 as the top, so about 0.74 is set. The clamp covers a field too near
        // the end to get the full margin.
        const float n = (-c - h + 30.0f) / (H - h);
        accountScroll->SetVerticalNormalizedPosition(1.0f - std::clamp(n, 0.0f, 1.0f));
    }
}

std::string AccountScreen::FieldText(engine::InputField* field) const { return field ? field->Value() : std::string(); }

void AccountScreen::Open(const std::string& address)
{
    if (OpenAddress)
        OpenAddress(address);
}
