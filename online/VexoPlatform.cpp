#include "online/VexoPlatform.h"

#include "engine/core/Files.h"
#include "engine/core/Time.h"

namespace {

// Where the economy speaks when the game gave it no screens, or after they went.
class NoEconomyScreens final : public EconomyScreens {
public:
    void ShowAccountScreen(const PlatformBootstrap*) override { }
    void ClosePlatformScreen() override { }
    void PlatformMessage(const std::optional<std::string>&) override { }
    void SetPlatformSummary(const PlatformBootstrap*) override { }
    void ShowShopScreen(const PlatformBootstrap&, PriceText) override { }
    void ShowShopSignIn() override { }
    void RefreshShopAfterPurchase() override { }
    void StagePreparationMessage(const std::string&) override { }
    void SetMatchReward(const std::string&, bool, bool, int) override { }
    void ShowMatchRewardIcons(int, int, int) override { }
    bool MatchResultVisible() const override { return false; }
};

NoEconomyScreens noEconomyScreens;

} // namespace

// What the economy members speak to: the screens the game gave, until they are detached.
class VexoPlatform::ScreensRelay final : public EconomyScreens {
public:
    EconomyScreens* target { &noEconomyScreens };

    void ShowAccountScreen(const PlatformBootstrap* data) override { target->ShowAccountScreen(data); }
    void ClosePlatformScreen() override { target->ClosePlatformScreen(); }
    void PlatformMessage(const std::optional<std::string>& text) override { target->PlatformMessage(text); }
    void SetPlatformSummary(const PlatformBootstrap* data) override { target->SetPlatformSummary(data); }
    void ShowShopScreen(const PlatformBootstrap& data, PriceText price) override
    {
        target->ShowShopScreen(data, std::move(price));
    }
    void ShowShopSignIn() override { target->ShowShopSignIn(); }
    void RefreshShopAfterPurchase() override { target->RefreshShopAfterPurchase(); }
    void StagePreparationMessage(const std::string& text) override { target->StagePreparationMessage(text); }
    void SetMatchReward(const std::string& text, bool doubleOffer, bool retry, int multiplier) override
    {
        target->SetMatchReward(text, doubleOffer, retry, multiplier);
    }
    void ShowMatchRewardIcons(int coins, int diamonds, int xp) override
    {
        target->ShowMatchRewardIcons(coins, diamonds, xp);
    }
    bool MatchResultVisible() const override { return target->MatchResultVisible(); }
};

VexoPlatform::VexoPlatform()
    : economyScreens(std::make_unique<ScreensRelay>())
{
}

VexoPlatform::~VexoPlatform() = default;

void VexoPlatform::UseEconomyScreens(EconomyScreens& screens) { economyScreens->target = &screens; }

void VexoPlatform::DetachEconomyScreens() { economyScreens->target = &noEconomyScreens; }

void VexoPlatform::UseAds(engine::AdsSdk& sdk, NativeCommerce::Platform where)
{
    commerce = std::make_unique<NativeCommerce>(sdk, where);
}

void VexoPlatform::Construct(AccountScreens& screens, std::string_view origin, engine::HttpClient* client)
{
    auto made = std::make_unique<VexoApi>(origin, client);
    // A second construction starts over: nothing of the old session may answer any more.
    StopAllRoutines();
    social.reset();
    settlement.reset();
    economy.reset();
    signIn.reset();
    link.reset();
    session.reset();
    api = std::move(made);
    session = std::make_unique<PlatformSession>(*this, *api, screens);
    signIn = std::make_unique<SignInFlows>(*session);

    link = std::make_unique<PlatformLink>(*api, session->busy);
    link->Online = [this] { return session->Online(); };
    link->Data = [this] { return session->MutableData(); };
    link->Generation = [this] { return session->loginGeneration; };
    link->Refresh = [this](bool quiet) { return session->Refresh(quiet); };
    link->Start = [this](engine::Routine routine) { return StartRoutine(std::move(routine)); };
    link->Now = [] { return engine::Time::RealtimeSinceStartup(); };

    if (!commerce) {
        // The ads keep their consent and loaded ads across a second construction.
        NativeCommerce::Platform where;
#ifdef __ANDROID__
        where.Mobile = true;
        where.Android = true;
#endif
        commerce = std::make_unique<NativeCommerce>(engine::AdsSdk::Default(), where);
    }
    commerce->Message = [&screens](const std::string& text) { screens.PlatformMessage(text); };
    if (!pendingResults)
        pendingResults = std::make_unique<PendingResultStore>(engine::Files::DataFolder());

    economy = std::make_unique<PlatformEconomy>(*link, *economyScreens);
    settlement = std::make_unique<MatchSettlement>(*link, *economyScreens, *commerce, *pendingResults);
    settlement->OpenMatchChanged = [this](const std::string& id) { session->SetOpenMatch(id); };
    settlement->AccountRequired = [this] { return session->AccountRequired(); };
    settlement->AbandonSignIn = [this] { session->AdvanceGeneration(); };
    session->RetrySettlement = [this](double adDeadline) { return settlement->RetrySettlement(adDeadline); };
    session->HasPendingResult = [this] { return settlement->Pending().has_value(); };

    session->InventoryChanged = [this] {
        // Every successful refresh and the logout: the ads follow the account's snapshot.
        const auto& data = session->Data();
        commerce->Configure(data ? &*data : nullptr);
        // The signed-in account's unconfirmed result is taken from disk; a logout forgets what
        // is held in memory (the files stay for that account's next sign-in).
        if (data)
            settlement->AdoptPending();
        else
            settlement->Forget();
        // A refresh reloads the badges and the progress; the logout forgets them.
        if (progression) {
            if (session->Online())
                progression->RefreshProgressionDetails();
            else
                progression->Forget();
        }
        if (InventoryChanged)
            InventoryChanged();
    };
    session->RetryCampaignSync = [this] {
        if (RetryCampaignSync)
            RetryCampaignSync();
    };
    session->LoggedOut = [this] {
        if (social)
            social->ClearSocial();
    };
    if (socialScreens)
        social = std::make_unique<PlatformSocial>(*link, progressionView, *socialScreens);

    AccountActions actions;
    actions.OnAccount = [this] { session->OpenAccount(); };
    actions.OnPlatformClose = [this] { session->ClosePlatformScreen(); };
    actions.OnPlatformLogin = [this](const std::string& provider) { signIn->StartSignIn(provider); };
    actions.OnPasswordSignIn
        = [this](const std::string& email, const std::string& password, const std::optional<std::string>& name) {
              signIn->StartPasswordSignIn(email, password, name);
          };
    actions.OnPlatformLogout = [this] { session->Logout(); };
    actions.OnRewardRetry = [this] { settlement->Sync(); };
    actions.OnShop = [this] { economy->ShowShop(); };
    actions.OnPlatformBuy = [this](const std::string& id) { economy->Buy(id); };
    actions.OnPlatformBuyBoost = [this](const BoostOffer& offer) { economy->BuyBoost(offer); };
    actions.OnPlatformPrivacy = [this] { commerce->Privacy(); };
    actions.OnRewardDouble = [this] { settlement->DoubleReward(); };
    // Opening the account screen, and closing the overlay when it may be closed, move the
    // overlay's view on: progression replies for the view that was are dropped.
    actions.OnAccount = [this, open = std::move(actions.OnAccount)] {
        if (progression)
            progression->AdvanceView();
        open();
    };
    actions.OnPlatformClose = [this, close = std::move(actions.OnPlatformClose)] {
        if (progression && !session->AccountRequired())
            progression->AdvanceView();
        close();
    };
    screens.Connect(std::move(actions));
    screens.SetPlatformSummary(nullptr);
    if (progressionScreens)
        ConnectProgression(*progressionScreens);
}

void VexoPlatform::ConnectProgression(ProgressionScreens& screens)
{
    progressionScreens = &screens;
    if (!link)
        return; // Construct connects it
    // The old member (of an earlier construction) holds the old session's link; it is replaced.
    // Kept fields set from outside (the pass, the wallet, the confirmed stage) survive a second
    // construction.
    std::unique_ptr<PlatformProgression> made = std::make_unique<PlatformProgression>(*link, screens, &progressionView);
    if (progression) {
        made->CampaignProgressConfirmed = progression->CampaignProgressConfirmed;
        made->UtcNow = progression->UtcNow;
    }
    // The pass and the wallet a nickname change pays from are the economy's.
    made->HasCampaignPass = [this] { return economy && economy->HasCampaignPass(); };
    made->SetWallet = [this](const std::optional<PlatformWallet>& wallet) {
        if (economy)
            economy->SetWallet(wallet);
    };
    progression = std::move(made);
    progression->Connect();
}

void VexoPlatform::ConnectSocial(SocialScreens& screens)
{
    socialScreens = &screens;
    if (link)
        social = std::make_unique<PlatformSocial>(*link, progressionView, screens);
}

void VexoPlatform::Update()
{
    if (session)
        session->Step();
    if (social && SocialClock)
        social->TickSocial(AvailableForDuel ? AvailableForDuel() : true);
}

void VexoPlatform::OnDestroy()
{
    // Routines end with the object; their clean-up must not speak to screens that may already
    // be gone.
    if (session)
        session->Detach();
    if (commerce)
        commerce->Message = nullptr;
    DetachEconomyScreens();
    StopAllRoutines();
    // After the routines: their ends still read the social member's flags.
    social.reset();
    socialScreens = nullptr;
}
