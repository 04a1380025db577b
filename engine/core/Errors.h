// The error kinds the game raises. what() is the message a support engineer reads.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    [[nodiscard]] virtual const char* Kind() const noexcept { return "Error"; }
};

#define ENGINE_ERROR_KIND(Name)                                                    \
    class Name : public Error {                                                    \
    public:                                                                        \
        using Error::Error;                                                        \
        [[nodiscard]] const char* Kind() const noexcept override { return #Name; } \
    };

ENGINE_ERROR_KIND(AssertionError)       // a broken precondition (ObjectExtension.Assert)
ENGINE_ERROR_KIND(MissingKeyError)      // a map lookup of an absent key
ENGINE_ERROR_KIND(CastError)            // a value read as the wrong type
ENGINE_ERROR_KIND(OutOfRangeError)      // an index outside its container
ENGINE_ERROR_KIND(ParseError)           // text that is not a number, a language, ...
ENGINE_ERROR_KIND(NotImplementedError)  // an operation a subclass must provide
ENGINE_ERROR_KIND(FormatError)          // a composite format pattern that does not fit its values
ENGINE_ERROR_KIND(NullReferenceError)   // use of an absent object
ENGINE_ERROR_KIND(IoError)              // a file that cannot be read or written
ENGINE_ERROR_KIND(SettingsError)        // a deployment setting missing or malformed

#undef ENGINE_ERROR_KIND

// "Kind: message" for any exception; used where a log line wants the complete error text.
[[nodiscard]] std::string DescribeError(const std::exception& e);

}  // namespace engine
