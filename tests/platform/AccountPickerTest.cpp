/*
 * Checks the process-wide account picker: desktop code gets a null request from the built-in
 * picker, and a test can install its own through a static slot.
 */
#include "engine/platform/AccountPicker.h"

#include <gtest/gtest.h>

using engine::AccountPicker;

TEST(AccountPicker, DesktopReportsItUnavailable)
{
    EXPECT_EQ(AccountPicker::Current().Begin("client-id", "nonce"), nullptr);
}

TEST(AccountPicker, ATestPickerCanStandInAndBeRemoved)
{
    struct Request : engine::AccountPickerRequest {
        std::optional<std::vector<std::string>> TakeResult() override
        {
            return std::vector<std::string> { "cancelled", "" };
        }
        void Cancel() override { }
    };
    struct Picker : AccountPicker {
        std::unique_ptr<engine::AccountPickerRequest> Begin(std::string_view, std::string_view) override
        {
            return std::make_unique<Request>();
        }
    } picker;
    // The slot takes a raw pointer to a local object, so the test puts null back before `picker`
    // goes out of scope. The last Begin then returns null again, proving that the built-in picker
    // is restored.
    AccountPicker::SetCurrent(&picker);
    auto request = AccountPicker::Current().Begin("id", "n");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->TakeResult()->front(), "cancelled");
    AccountPicker::SetCurrent(nullptr);
    EXPECT_EQ(AccountPicker::Current().Begin("id", "n"), nullptr);
}
