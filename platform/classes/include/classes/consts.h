// The platform's message texts for the class layer: streaming, parsing and assignment.
#pragma once

namespace vcl::strings {
// Filled in order, source class first and target class second, so swapping the arguments still
// formats but reverses the meaning.
inline constexpr const char* SAssignError = "Cannot assign a %s to a %s";
// The first three slots run together into one path, so any dot must come from an argument:
// Button2, ".", Foo and a reason give "Error reading Button2.Foo: reason".
inline constexpr const char* SPropertyException = "Error reading %s%s%s: %s";
inline constexpr const char* SDuplicateClass = "A class named %s already exists";
inline constexpr const char* SParseError = "%s on line %d";
inline constexpr const char* SIdentifierExpected = "Identifier expected";
inline constexpr const char* SStringExpected = "String expected";
inline constexpr const char* SNumberExpected = "Number expected";
inline constexpr const char* SCharExpected = "'%s' expected";
inline constexpr const char* SInvalidNumber = "Invalid numeric value";
inline constexpr const char* SInvalidString = "Invalid string constant";
// The reader's limit is MaxObjectNesting, 256 levels.
inline constexpr const char* SNestingTooDeep = "Objects nested too deeply";
inline constexpr const char* SEndOfTextExpected = "End of text expected";
inline constexpr const char* SNoFactory = "Class %s cannot be created";
inline constexpr const char* SInvalidPropertyPath = "Invalid property path";
inline constexpr const char* SRedeclareMissing = "Class %s has no property %s to redeclare";
}  // namespace vcl::strings
