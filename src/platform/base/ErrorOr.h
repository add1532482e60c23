#pragma once

#include "platform/base/LinkGuard.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/base/ProgrammingError.h"

namespace ff {

// Why something failed, in words for the player or the log: what is wrong
// and, where it helps, how to mend it.
class [[nodiscard]] Error {
public:
    explicit Error(std::string message) : _message(std::move(message)) {}

    const std::string& Message() const& { return _message; }
    std::string Message() && { return std::move(_message); }

private:
    std::string _message;
};

// What a function that can fail returns: a T, or an E saying why not.
// ErrorOr<void> is success (nothing to hand back) or an E; success costs no
// allocation. Ask IsError() first: there is deliberately no conversion to
// bool, so no caller has to remember whether true means "it failed".
// Reading the value of a failure (or the error of a success) is a
// programming error. FF_TRY below returns the error early.
template <typename T, typename E = Error>
class [[nodiscard]] ErrorOr {
    static_assert(!std::is_same_v<std::decay_t<T>, E>, "a value and its error must be told apart");

public:
    using ValueType = T;
    using ErrorType = E;

    // From anything a T is made of (a string literal, a unique_ptr to a
    // derived class), so `return value;` reads as it would without ErrorOr.
    template <typename U = T>
        requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::remove_cvref_t<U>, ErrorOr> &&
                 !std::is_same_v<std::remove_cvref_t<U>, E>)
    ErrorOr(U&& value) : _state(std::in_place_index<0>, std::forward<U>(value)) {}
    ErrorOr(E error) : _state(std::in_place_index<1>, std::move(error)) {}

    bool IsError() const { return _state.index() == 1; }

    T& Value() & { return *Checked(); }
    const T& Value() const& { return *Checked(); }
    T Value() && { return std::move(*Checked()); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T* operator->() { return Checked(); }
    const T* operator->() const { return Checked(); }

    // The value, or `fallback` for a failure: for a caller that goes on
    // without the value and has no use for why (say so beside the call).
    template <typename U>
    T ValueOr(U&& fallback) const& {
        return IsError() ? T(std::forward<U>(fallback)) : std::get<0>(_state);
    }
    template <typename U>
    T ValueOr(U&& fallback) && {
        return IsError() ? T(std::forward<U>(fallback)) : std::move(std::get<0>(_state));
    }

    const E& Error() const& { return *CheckedError(); }
    E Error() && { return std::move(*CheckedError()); }

private:
    T* Checked() {
        if (IsError()) {
            // Says which failure, so the fault can be told from the log alone.
            if constexpr (std::is_same_v<E, ff::Error>)
                ProgrammingError("the value of a failure was read (" + std::get<1>(_state).Message() + ")");
            else
                ProgrammingError("the value of a failure was read");
        }
        return &std::get<0>(_state);
    }
    const T* Checked() const { return const_cast<ErrorOr*>(this)->Checked(); }
    E* CheckedError() {
        if (!IsError()) ProgrammingError("the error of a success was read");
        return &std::get<1>(_state);
    }
    const E* CheckedError() const { return const_cast<ErrorOr*>(this)->CheckedError(); }

    std::variant<T, E> _state;
};

template <typename E>
class [[nodiscard]] ErrorOr<void, E> {
public:
    using ValueType = void;
    using ErrorType = E;

    ErrorOr() = default;
    ErrorOr(E error) : _error(std::move(error)) {}

    bool IsError() const { return _error.has_value(); }

    const E& Error() const& {
        if (!_error) ProgrammingError("the error of a success was read");
        return *_error;
    }
    E Error() && {
        if (!_error) ProgrammingError("the error of a success was read");
        return std::move(*_error);
    }

private:
    std::optional<E> _error;
};

} // namespace ff

// Evaluates an ErrorOr and, when it is an error, returns that error from the
// enclosing function (whose ErrorOr takes the same kind of error); the value,
// if any, is dropped. `FF_TRY(Prepare(c));`
#define FF_TRY(...)                                                                                                    \
    do {                                                                                                               \
        auto&& ffTryResult = (__VA_ARGS__);                                                                            \
        if (ffTryResult.IsError()) return std::move(ffTryResult).Error();                                              \
    } while (false)

// The same, keeping the value: `FF_TRY_ASSIGN(auto level, ReadLevel(entry));`
// declares `level`; `FF_TRY_ASSIGN(impl, Recover(...));` assigns to `impl`.
// It is several statements: under an `if`, give it braces.
#define FF_TRY_ASSIGN(target, ...) FF_TRY_ASSIGN_WITH_(FF_TRY_NAME_(ffTryValue, __LINE__), target, __VA_ARGS__)
#define FF_TRY_NAME_(prefix, line) FF_TRY_NAME_JOIN_(prefix, line)
#define FF_TRY_NAME_JOIN_(prefix, line) prefix##line
#define FF_TRY_ASSIGN_WITH_(result, target, ...)                                                                     \
    auto&& result = (__VA_ARGS__);                                                                                     \
    if (result.IsError()) return std::move(result).Error();                                                           \
    target = std::move(result).Value()
