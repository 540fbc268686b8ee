#pragma once
// The system account picker that a phone build opens for a Google sign-in.
// The desktop has none: Begin reports it unavailable (no request), and the
// game takes its documented fallback (sign-in in the browser).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One open picker.
class AccountPickerRequest {
public:
    virtual ~AccountPickerRequest() = default;
    // None while the picker is still open; then {status, identity token}, where
    // status is "ok" or "cancelled".
    virtual std::optional<std::vector<std::string>> TakeResult() = 0;
    // Closes the picker if it is open and releases it; safe after a result.
    virtual void Cancel() = 0;
};

class AccountPicker {
public:
    virtual ~AccountPicker() = default;

    // The picker of this platform (the desktop one unless a test put its own).
    static AccountPicker& Current();
    // Replaces the current picker; nullptr goes back to the platform's own.
    static void SetCurrent(AccountPicker* picker);

    // Opens the picker for the server client id and nonce; null when no picker
    // can open here.
    virtual std::unique_ptr<AccountPickerRequest> Begin(std::string_view clientId, std::string_view nonce) = 0;
};

// The desktop: no account picker.
class DesktopAccountPicker final : public AccountPicker {
public:
    std::unique_ptr<AccountPickerRequest> Begin(std::string_view, std::string_view) override { return nullptr; }
};

} // namespace engine
