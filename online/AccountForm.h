#pragma once
// The rules of the account gate's e-mail form, apart from its widgets: what a submit sends, or
// the notice it shows instead (then nothing is sent). The e-mail and name are trimmed; the
// password is sent exactly as typed. Lengths count UTF-16 code units.
#include <optional>
#include <string>
#include <string_view>

struct AccountFormInput {
    bool Registration { false };
    std::string Email;
    std::string Password;
    std::string Name; // registration only
    std::string Confirm; // registration only
};

struct AccountSubmission {
    std::string Email;
    std::string Password;
    std::optional<std::string> Name; // none for a sign-in
};

class AccountForm {
public:
    static constexpr std::string_view FillInText = "Preencha seu e-mail e sua senha.";
    static constexpr std::string_view RegistrationText
        = "Confira o nome e confirme a senha de pelo menos 12 caracteres.";
    static constexpr std::size_t MinimumPasswordLength = 12; // registration only
    static constexpr std::size_t MinimumNameLength = 2;

    struct Result {
        std::optional<AccountSubmission> Submission; // what to send, or none
        std::string Notice; // the text shown when nothing is sent
    };
    static Result Check(const AccountFormInput& input);

    // Leading and trailing white space removed.
    static std::string Trim(std::string_view text);
};
