#pragma once

#include <map>
#include <utility>

#include "engine/platform/Host.h"

namespace engine {

/// A host whose methods are C++ functions. Each of its services defines the ones that it provides.
class MethodTable : public Host {
public:
    using Method = std::function<HostValue(const HostArguments&)>;

    void define(std::string_view method, std::string_view signature, Method body) {
        methods_[key(method, signature)] = std::move(body);
    }

    /// Defines a method that returns nothing.
    void defineVoid(std::string_view method, std::string_view signature,
                    std::function<void(const HostArguments&)> body) {
        define(method, signature, [body = std::move(body)](const HostArguments& arguments) {
            body(arguments);
            return HostValue{};
        });
    }

    HostValue call(std::string_view method, std::string_view signature, const HostArguments& arguments) override {
        const auto entry = methods_.find(key(method, signature));
        return entry == methods_.end() ? HostValue{} : entry->second(arguments);
    }

private:
    static std::string key(std::string_view method, std::string_view signature) {
        return std::string(method).append(signature);
    }

    std::map<std::string, Method> methods_;
};

} // namespace engine
