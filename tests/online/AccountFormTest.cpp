// The gate form's rules and the command line's service origin.
#include "online/AccountForm.h"
#include "online/PlatformArguments.h"

#include <gtest/gtest.h>

// The input holds a registration flag, email, password, name and repeated password, in that order.
// Blanks and tabs around the email and name are dropped, while the password keeps its spaces,
// since trimming them would change what the player typed.
TEST(AccountForm, TrimsTheEmailAndNameButNeverThePassword)
{
    auto result
        = AccountForm::Check({ true, "  a@b.test \t", " senha com espaços ", "  Ana  ", " senha com espaços " });
    ASSERT_TRUE(result.Submission);
    EXPECT_EQ(result.Submission->Email, "a@b.test");
    EXPECT_EQ(result.Submission->Password, " senha com espaços ");
    EXPECT_EQ(result.Submission->Name, "Ana");
    auto login = AccountForm::Check({ false, "a@b", "x", "", "" });
    ASSERT_TRUE(login.Submission) << "a sign-in sets no minimum length";
    // A sign-in leaves the name unset rather than empty; the client's password action takes a
    // missing name as a sign-in and a present one as a registration.
    EXPECT_FALSE(login.Submission->Name);
}

struct FormRuleCase {
    AccountFormInput input;
    std::string_view notice; // empty: accepted
};

class AccountFormRules : public testing::TestWithParam<FormRuleCase> { };

// An empty notice must come with a submission and a notice with none, so one expected text settles
// both checks.
TEST_P(AccountFormRules, GiveTheirNotice)
{
    auto result = AccountForm::Check(GetParam().input);
    EXPECT_EQ(result.Notice, GetParam().notice);
    EXPECT_EQ(result.Submission.has_value(), GetParam().notice.empty());
}

// The rows for RegistrationText break one rule at a time: "onze carac." has 11 characters where 12
// are needed, "A" is a one-letter name, and "doze caractE" differs from the password just in the
// case of its last letter. "Zé" shows that two letters are enough.
INSTANTIATE_TEST_SUITE_P(Table, AccountFormRules,
    testing::Values(FormRuleCase { { false, "", "x", "", "" }, AccountForm::FillInText },
        FormRuleCase { { false, "sem.arroba", "x", "", "" }, AccountForm::FillInText },
        FormRuleCase { { false, "a@b", "", "", "" }, AccountForm::FillInText },
        // The fill-in text comes first, even when the registration rules fail too.
        FormRuleCase { { true, "sem.arroba", "curta", "A", "outra" }, AccountForm::FillInText },
        FormRuleCase { { true, "a@b", "onze carac.", "Ana", "onze carac." }, AccountForm::RegistrationText },
        FormRuleCase { { true, "a@b", "doze caracte", "A", "doze caracte" }, AccountForm::RegistrationText },
        FormRuleCase { { true, "a@b", "doze caracte", "Ana", "doze caractE" }, AccountForm::RegistrationText },
        FormRuleCase { { true, "a@b", "doze caracte", "Ana", "doze caracte" }, "" },
        // Twelve UTF-16 units: six characters outside the basic plane.
        FormRuleCase { { true, "a@b", "😀😀😀😀😀😀", "Ana", "😀😀😀😀😀😀" }, "" },
        FormRuleCase { { true, "a@b", "çççççççççççç", "Zé", "çççççççççççç" }, "" }));

TEST(PlatformArguments, TheLastOriginGivenWins)
{
    auto choice = PlatformArguments::Origin(
        { "vexo", "-platformApi", "http://127.0.0.1:1", "-x", "-platformApi", "http://127.0.0.1:2" });
    EXPECT_EQ(choice.Origin, "http://127.0.0.1:2");
    EXPECT_TRUE(choice.Error.empty());
    EXPECT_TRUE(choice.Named);
    EXPECT_FALSE(PlatformArguments::Origin({ "vexo" }).Named);
    EXPECT_EQ(PlatformArguments::Origin({ "vexo" }).Origin, PlatformArguments::DefaultOrigin);
    // An empty list lacks even the program name and still gives the default.
    EXPECT_EQ(PlatformArguments::Origin({}).Origin, PlatformArguments::DefaultOrigin);
}

TEST(PlatformArguments, AFlagWithoutOriginIsRefusedWithoutReadingPastTheEnd)
{
    // The last flag has nothing after it, so the error is set while the origin read earlier stays
    // in place. With no earlier origin the default remains.
    auto choice = PlatformArguments::Origin({ "vexo", "-platformApi", "http://127.0.0.1:1", "-platformApi" });
    EXPECT_FALSE(choice.Error.empty());
    EXPECT_NE(choice.Error.find("-platformApi"), std::string::npos);
    EXPECT_EQ(choice.Origin, "http://127.0.0.1:1");
    auto only = PlatformArguments::Origin({ "vexo", "-platformApi" });
    EXPECT_FALSE(only.Error.empty());
    EXPECT_EQ(only.Origin, PlatformArguments::DefaultOrigin);
}
