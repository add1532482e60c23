/*
 * Checks ErrorOr, which holds either a value or an error, and the FF_TRY macros that hand an error
 * on to the caller. Steps records which calls ran, so early returns can be seen; the other tests
 * cover reading each side, custom error types, move-only values and the stop on a wrong read.
 */
#include "platform/base/ErrorOr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ff::Error;
using ff::ErrorOr;

// Steps that record themselves, so a test sees which ones ran.
struct Steps {
    std::vector<std::string> ran;

    ErrorOr<void> Step(const std::string& name, bool fails) {
        // Recorded before the failure is decided, so a failing step is listed too and only steps
        // never reached are missing.
        ran.push_back(name);
        if (fails) return Error(name + " failed");
        return {};
    }
    ErrorOr<int> Number(const std::string& name, bool fails) {
        ran.push_back(name);
        if (fails) return Error(name + " failed");
        return 7;
    }
    // The second step's number, once all three have passed.
    ErrorOr<int> All(bool firstFails, bool secondFails, bool thirdFails) {
        // On an error the macro returns from All at once, and the error becomes the result of All.
        FF_TRY(Step("first", firstFails));
        FF_TRY_ASSIGN(const int number, Number("second", secondFails));
        FF_TRY(Step("third", thirdFails));
        return number;
    }
};

TEST(ErrorOrTest, TryReturnsTheFirstErrorAndRunsNothingAfterIt) {
    struct Case {
        bool first, second, third;
        std::vector<std::string> ran;
        std::string error; // empty: success
    };
    // In the third case both later steps are set to fail, yet only the second is recorded and
    // reported: the first error met wins.
    const Case cases[] = {
        {false, false, false, {"first", "second", "third"}, ""},
        {true, false, false, {"first"}, "first failed"},
        {false, true, true, {"first", "second"}, "second failed"},
        {false, false, true, {"first", "second", "third"}, "third failed"},
    };
    for (const Case& c : cases) {
        Steps steps;
        const ErrorOr<int> result = steps.All(c.first, c.second, c.third);
        EXPECT_EQ(steps.ran, c.ran);
        ASSERT_EQ(result.IsError(), !c.error.empty());
        if (result.IsError()) {
            EXPECT_EQ(result.Error().Message(), c.error);
        } else {
            EXPECT_EQ(*result, 7);
        }
    }
}

TEST(ErrorOrTest, HoldsEitherTheValueOrWhyNot) {
    ErrorOr<std::string> text = "word";
    ASSERT_FALSE(text.IsError());
    EXPECT_EQ(*text, "word");
    EXPECT_EQ(text->size(), 4u);

    // A value and an error of the same type of content stay apart.
    ErrorOr<std::string> failed = Error("word");
    ASSERT_TRUE(failed.IsError());
    EXPECT_EQ(failed.Error().Message(), "word");

    EXPECT_EQ(text.ValueOr("none"), "word");
    EXPECT_EQ(failed.ValueOr("none"), "none");
}

// An error of its own type, for a caller that needs more than words.
TEST(ErrorOrTest, CarriesAnErrorTypeOfItsOwn) {
    struct Refusal {
        int code = 0;
        std::string why;
    };
    const auto open = [](int code) -> ErrorOr<void, Refusal> {
        if (code != 0) return Refusal{code, "locked"};
        return {};
    };
    // The two results differ in value type but share Refusal, so FF_TRY can pass the whole error
    // through, code included.
    const auto openTwice = [&](int first, int second) -> ErrorOr<std::string, Refusal> {
        FF_TRY(open(first));
        FF_TRY(open(second));
        return std::string("open");
    };
    EXPECT_EQ(*openTwice(0, 0), "open");
    // The first call passes and the second refuses with 5, so the final return is not reached.
    const auto refused = openTwice(0, 5);
    ASSERT_TRUE(refused.IsError());
    EXPECT_EQ(refused.Error().code, 5);
    EXPECT_EQ(refused.Error().why, "locked");
}

TEST(ErrorOrTest, MoveOnlyValuesAndDerivedPointersComeThrough) {
    struct Base {
        virtual ~Base() = default;
        virtual int Id() const { return 1; }
    };
    struct Derived : Base {
        int Id() const override { return 2; }
    };
    const auto make = []() -> ErrorOr<std::unique_ptr<Base>> { return std::make_unique<Derived>(); };
    // A unique_ptr cannot be copied, so Value() on the temporary has to give its content away by
    // moving.
    std::unique_ptr<Base> taken = make().Value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->Id(), 2);
}

TEST(ErrorOrTest, ReadingTheWrongSideStops) {
    // EXPECT_DEATH runs the statement in a child process and matches its error output as a regular
    // expression, hence the escaped parentheses.
    EXPECT_DEATH((void)ErrorOr<int>(Error("no number")).Value(), "the value of a failure was read \\(no number\\)");
    EXPECT_DEATH((void)ErrorOr<void>().Error(), "the error of a success was read");
}

} // namespace
