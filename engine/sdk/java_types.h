#pragma once
// The Java types that cross the Android bridge, and the error the bridge
// raises where Java would throw to the caller.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class JavaType { Void, Boolean, Int, Long, Float, Double, String, Object };

// "V", "Z", "I", "J", "F", "D", "Ljava/lang/String;", "Ljava/lang/Object;".
[[nodiscard]] std::string_view JavaSignatureOf(JavaType type) noexcept;
// "(ZI)V": parameters, then the result, as the Java runtime writes them.
[[nodiscard]] std::string JavaSignatureOf(const std::vector<JavaType>& parameters, JavaType result);
// "Lcom/corvanta/connectivity/ConnectivityPlugin;".
[[nodiscard]] std::string JavaClassSignature(std::string_view className);

// A Java exception thrown through the bridge; what() starts with the Java
// exception's class, e.g. "java.lang.ClassNotFoundException: com.x.Y".
class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
