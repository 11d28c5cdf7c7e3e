/** @file Exceptions raised by the platform layer, as the game's callers expect them. */
#pragma once

#include <stdexcept>
#include <string>

/** Base of every error the platform layer raises; the message is the text shown to the player. */
class EPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/** Text that is not a valid number or date. */
class EConvertError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

/** An index outside a list ("List index out of bounds (5)"). */
class EListError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

/** A file that cannot be opened for reading. */
class EFOpenError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

/** A file that cannot be created or written. */
class EFCreateError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

/**
 * Called inside a catch block: throws the error being handled again with `context` before its
 * message, as the first of `Errors` it is (list the most derived first), so a caller that tells
 * the kinds apart still can. An error of none of them is thrown again unchanged.
 */
template <typename Error, typename... Errors>
[[noreturn]] void RethrowWithContext(const std::string& context)
{
    try {
        throw;
    } catch (const Error& error) {
        throw Error(context + error.what());
    } catch (...) {
        if constexpr (sizeof...(Errors) > 0) RethrowWithContext<Errors...>(context);
        else throw;
    }
}
