/*
 * Writes types, methods and classes in the Java runtime's signature notation. The method form is
 * put together from the single-type form.
 */
#include "engine/sdk/java_types.h"

namespace engine {

std::string_view JavaSignatureOf(JavaType type) noexcept {
    switch (type) {
        case JavaType::Void:
            return "V";
        case JavaType::Boolean:
            return "Z";
        case JavaType::Int:
            return "I";
        case JavaType::Long:
            return "J";
        case JavaType::Float:
            return "F";
        case JavaType::Double:
            return "D";
        case JavaType::String:
            return "Ljava/lang/String;";
        case JavaType::Object:
            return "Ljava/lang/Object;";
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return "V";
}

// Parameters are joined without separators: Int and String with a Boolean result give
// "(ILjava/lang/String;)Z".
std::string JavaSignatureOf(const std::vector<JavaType>& parameters, JavaType result) {
    std::string signature = "(";
    for (const JavaType parameter : parameters) signature += JavaSignatureOf(parameter);
    return signature + ")" + std::string(JavaSignatureOf(result));
}

std::string JavaClassSignature(std::string_view className) {
    std::string signature = "L";
    // Packages are separated by slashes in signatures, so "com.x.Y" becomes "Lcom/x/Y;".
    for (const char c : className) signature += c == '.' ? '/' : c;
    return signature + ";";
}

}  // namespace engine
