/*
 * Turns the typed form into either a submission or a notice. The fields both modes need are
 * checked before the registration rules, so an empty password gets FillInText even when the name
 * is too short as well.
 */
#include "online/AccountForm.h"

#include "engine/text/Utf16.h"

std::string AccountForm::Trim(std::string_view text)
{
    constexpr std::string_view space = " \t\n\r\v\f";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(space);
    return std::string(text.substr(first, last - first + 1));
}

AccountForm::Result AccountForm::Check(const AccountFormInput& input)
{
    AccountSubmission submission;
    submission.Email = Trim(input.Email);
    submission.Password = input.Password;
    if (submission.Email.empty() || submission.Email.find('@') == std::string::npos || submission.Password.empty())
        return { std::nullopt, std::string(FillInText) };
    if (input.Registration) {
        std::string name = Trim(input.Name);
        // A sign-in skips these rules, so a shorter password still goes out. The name is measured
        // after trimming.
        if (engine::Utf16Length(submission.Password) < MinimumPasswordLength
            || engine::Utf16Length(name) < MinimumNameLength || input.Confirm != input.Password)
            return { std::nullopt, std::string(RegistrationText) };
        submission.Name = std::move(name);
    }
    return { std::move(submission), {} };
}
