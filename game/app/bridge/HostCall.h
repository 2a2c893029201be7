#pragma once

#include <type_traits>
#include <utility>

#include "engine/Engine.h"
#include "game/Util/Prelude.h"

/// Calls between the game and its host, with the JNI signatures worked out from the C++ types: void, bool, int,
/// enumerations (as int) and texts.
namespace quarro {
namespace bridge {

/// The alternative of `HostValue` that carries a `T`.
template <class T>
using Carrier = std::conditional_t<std::is_enum_v<T>, int,
                                   std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, T>>;

template <class T> constexpr std::string_view typeCode() {
    if constexpr (std::is_void_v<T>) return "V";
    if constexpr (std::is_same_v<T, bool>) return "Z";
    if constexpr (std::is_same_v<T, int>) return "I";
    return "Ljava/lang/String;";
}

template <class Result, class... Parameters> std::string signature() {
    std::string text = "(";
    (text.append(typeCode<Carrier<Parameters>>()), ...);
    return text.append(")").append(typeCode<Carrier<Result>>());
}

/// A value that is missing, or of another type, reads as false, 0 or the empty text.
template <class T> T read(const HostValue& value) {
    const auto* carried = std::get_if<Carrier<T>>(&value);
    return carried ? static_cast<T>(*carried) : T{};
}

template <class... Parameters, std::size_t... Index>
void apply(const std::function<void(Parameters...)>& body, [[maybe_unused]] const HostArguments& arguments,
           std::index_sequence<Index...> /*indices*/) {
    body(static_cast<Parameters>(read<Carrier<std::decay_t<Parameters>>>(arguments.at(Index)))...);
}

template <class... Parameters> NativeMethod describe(std::string name, std::function<void(Parameters...)> body) {
    return {std::move(name), signature<void, std::decay_t<Parameters>...>(),
            [body = std::move(body)](const HostArguments& arguments) {
                apply(body, arguments, std::index_sequence_for<Parameters...>{});
            }};
}

} // namespace bridge

/// Calls a static method of the host: `callHost<int>("getBTState")`. One that the host lacks does nothing and
/// returns false, 0 or the empty text.
template <class Result = void, class... Arguments>
Result callHost(std::string_view method, const Arguments&... arguments) {
    [[maybe_unused]] const HostValue result =
        host().call(method, bridge::signature<Result, std::decay_t<const Arguments&>...>(),
                    {HostValue(static_cast<bridge::Carrier<std::decay_t<const Arguments&>>>(arguments))...});
    if constexpr (!std::is_void_v<Result>) return bridge::read<Result>(result);
}

/// A row of `CHApplication::nativeMethods`: a function or lambda that the host may call by that name.
template <class Function> NativeMethod nativeMethod(std::string name, Function body) {
    return bridge::describe(std::move(name), std::function(std::move(body)));
}

} // namespace quarro
