#include "online/VexoPlatform.h"

void VexoPlatform::Construct(AccountScreens& screens, std::string_view origin, engine::HttpClient* client)
{
    auto made = std::make_unique<VexoApi>(origin, client);
    // A second construction starts over: nothing of the old session may answer any more.
    StopAllRoutines();
    signIn.reset();
    session.reset();
    api = std::move(made);
    session = std::make_unique<PlatformSession>(*this, *api, screens);
    signIn = std::make_unique<SignInFlows>(*session);
    session->InventoryChanged = [this] {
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
    screens.Connect(std::move(actions));
    screens.SetPlatformSummary(nullptr);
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
    StopAllRoutines();
}
