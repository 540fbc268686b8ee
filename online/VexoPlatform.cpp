#include "online/VexoPlatform.h"

#include "engine/core/Files.h"
#include "engine/core/Time.h"

void VexoPlatform::Construct(AccountScreens& screens, std::string_view origin, engine::HttpClient* client)
{
    auto made = std::make_unique<VexoApi>(origin, client);
    // A second construction starts over: nothing of the old session may answer any more.
    StopAllRoutines();
    social.reset();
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

    session->InventoryChanged = [this] {
        // Every successful refresh and the logout: the ads follow the account's snapshot.
        const auto& data = session->Data();
        commerce->Configure(data ? &*data : nullptr);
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
    actions.OnRewardRetry = [this] { session->Sync(); };
    screens.Connect(std::move(actions));
    screens.SetPlatformSummary(nullptr);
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
    StopAllRoutines();
    // After the routines: their ends still read the social member's flags.
    social.reset();
    socialScreens = nullptr;
}
