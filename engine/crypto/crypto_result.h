#pragma once
// The outcome of a crypto operation that can fail on its input (a wrong password, a
// damaged container, a failed padding check, a missing OpenSSL provider): the value, or
// the reason as one line of text for the caller's log or failure reason.

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct CryptoError {
    std::string message;
};

template <class T>
class [[nodiscard]] CryptoResult {
public:  // construction: returning either a value or a CryptoError converts
    CryptoResult(T value) : state(std::move(value)) {}            // NOLINT(google-explicit-constructor)
    CryptoResult(CryptoError error) : state(std::move(error)) {}  // NOLINT(google-explicit-constructor)

public:  // queries
    [[nodiscard]] bool HasValue() const noexcept { return std::holds_alternative<T>(state); }
    explicit operator bool() const noexcept { return HasValue(); }

    // Asking a failure for its value, or a success for its error, is a bug in the caller.
    [[nodiscard]] T& Value() & { return std::get<T>(Checked(true)); }
    [[nodiscard]] const T& Value() const& { return std::get<T>(Checked(true)); }
    [[nodiscard]] T&& Value() && { return std::get<T>(std::move(Checked(true))); }
    [[nodiscard]] const std::string& Error() const { return std::get<CryptoError>(Checked(false)).message; }

private:
    std::variant<T, CryptoError>& Checked(bool wantValue) {
        Check(wantValue);
        return state;
    }
    const std::variant<T, CryptoError>& Checked(bool wantValue) const {
        Check(wantValue);
        return state;
    }
    void Check(bool wantValue) const {
        if (wantValue && !HasValue())
            throw std::logic_error("CryptoResult: Value() of a failure: " + Error());
        if (!wantValue && HasValue()) throw std::logic_error("CryptoResult: Error() of a success");
    }

    std::variant<T, CryptoError> state;
};

}  // namespace engine
