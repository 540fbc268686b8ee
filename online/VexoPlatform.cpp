#include "online/VexoPlatform.h"

#include "engine/core/Files.h"
#include "engine/core/Time.h"

void VexoPlatform::Construct(AccountScreens& screens, std::string_view origin, engine::HttpClient* client)
{
    auto made = std::make_unique<VexoApi>(origin, client);
    // A second construction starts over: nothing of the old session may answer any more.
    StopAllRoutines();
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
    std::unique_ptr<PlatformProgression> made = std::make_unique<PlatformProgression>(*link, screens);
    if (progression) {
        made->HasCampaignPass = progression->HasCampaignPass;
        made->SetWallet = progression->SetWallet;
        made->CampaignProgressConfirmed = progression->CampaignProgressConfirmed;
        made->UtcNow = progression->UtcNow;
    }
    progression = std::move(made);
    progression->Connect();
}

void VexoPlatform::Update()
{
    if (session)
        session->Step();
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
}
