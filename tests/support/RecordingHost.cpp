/*
 * Writes each call down as text before the method table handles it, so that a call is noted
 * whatever the table then does with it.
 */
#include "tests/support/RecordingHost.h"

#include <sstream>

namespace test {

engine::HostValue RecordingHost::call(std::string_view method, std::string_view signature,
                                      const engine::HostArguments& arguments) {
    std::ostringstream line;
    line << std::boolalpha << method << '(';
    for (const engine::HostValue& argument : arguments) {
        // Compared by address, since a later argument may equal the first in value.
        if (&argument != &arguments.front()) line << ", ";
        std::visit(
            [&line]<class T>(const T& value) {
                // An empty argument leaves its place blank but keeps its comma.
                if constexpr (!std::is_same_v<T, std::monostate>) line << value;
            },
            argument);
    }
    calls_.push_back(line.str() + ')');
    return MethodTable::call(method, signature, arguments);
}

} // namespace test
