// The platform's exceptions, its message texts, and Format for filling their placeholders.
#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

// printf-style formatting into a std::string (the platform's Format).
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Base of every error the platform raises; Message() is the text shown to the user.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const std::string& Message() const { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::string FMessage;
};

#define VCL_EXCEPTION(Name, Base)         \
  class Name : public Base {              \
   public:                                \
    using Base::Base;                     \
  };

VCL_EXCEPTION(EOutOfMemory, Exception)
VCL_EXCEPTION(EOutOfResources, Exception)
VCL_EXCEPTION(EInvalidOperation, Exception)
VCL_EXCEPTION(EInvalidPointer, Exception)
VCL_EXCEPTION(EComponentError, Exception)
VCL_EXCEPTION(EConvertError, Exception)
VCL_EXCEPTION(EFilerError, Exception)
VCL_EXCEPTION(EClassNotFound, EFilerError)
VCL_EXCEPTION(EReadError, EFilerError)
VCL_EXCEPTION(EParserError, Exception)
VCL_EXCEPTION(EResNotFound, Exception)
VCL_EXCEPTION(EInvalidGraphic, Exception)
VCL_EXCEPTION(EInvalidGraphicOperation, Exception)
VCL_EXCEPTION(EPrinter, Exception)
VCL_EXCEPTION(EListError, Exception)
// The silent exception: an operation the user gave up; the application reports nothing for it.
VCL_EXCEPTION(EAbort, Exception)

// An operating-system call failed; carries the system's error code.
class EOSError : public Exception {
 public:
  EOSError(std::string message, int code) : Exception(std::move(message)), FErrorCode(code) {}
  int ErrorCode() const { return FErrorCode; }

 private:
  int FErrorCode;
};

// The display cannot be opened, its connection was lost, or waiting on it cannot go on: the program cannot
// continue its message loop.
VCL_EXCEPTION(EDisplayError, EOSError)

#undef VCL_EXCEPTION

// The platform's message texts, used exactly as they stand.
namespace strings {
inline constexpr const char* SParentRequired = "Control '%s' has no parent window";
inline constexpr const char* SWindowDCError = "Error creating window device context";
inline constexpr const char* SInvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* SOutOfResources = "Out of system resources";
inline constexpr const char* SNoCanvasHandle = "Canvas does not allow drawing";
inline constexpr const char* SOutOfMemory = "Out of memory";
inline constexpr const char* SPrinting = "Printing in progress";
inline constexpr const char* SOperationAborted = "Operation aborted";
inline constexpr const char* SNoDefaultPrinter = "There is no default printer currently selected";
inline constexpr const char* SInvalidPrinter = "Printer selected is not valid";
inline constexpr const char* SNotPrinting = "Printer is not currently printing";
inline constexpr const char* SPrinterIndexError = "Printer index out of range";
inline constexpr const char* SOSError = "Win32 Error.  Code: %d.\n%s";
inline constexpr const char* SUnkOSError = "A Win32 API function failed";
inline constexpr const char* SDuplicateName = "A component named %s already exists";
inline constexpr const char* SInvalidName = "'%s' is not a valid component name";
inline constexpr const char* SClassNotFound = "Class %s not found";
inline constexpr const char* SUnknownProperty = "Property %s does not exist";
inline constexpr const char* SInvalidPropertyValue = "Invalid property value";
inline constexpr const char* SResNotFound = "Resource %s not found";
inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SCannotFocus = "Cannot focus a disabled or invisible window";
inline constexpr const char* SControlParentSetToSelf = "A control cannot have itself as its parent";
}  // namespace strings

// Raises EOSError for the given system error code with the platform's text.
[[noreturn]] void RaiseLastOSError(int code, const std::string& systemText);

}  // namespace vcl
