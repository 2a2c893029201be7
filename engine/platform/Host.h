#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// What crosses between the application and its host: nothing, or a Java boolean, int or String.
using HostValue = std::variant<std::monostate, bool, int, std::string>;
using HostArguments = std::vector<HostValue>;

/// The program or activity that the application runs in.
class Host {
public:
    virtual ~Host() = default;
    /// Calls a method by name and JNI signature. A missing method does nothing and returns nothing.
    virtual HostValue call(std::string_view method, std::string_view signature, const HostArguments& arguments) = 0;
};

/// A method of the application that the host may call. Its arguments have the types of its JNI signature.
struct NativeMethod {
    std::string name;
    std::string signature;
    std::function<void(const HostArguments&)> run;
};

} // namespace engine
