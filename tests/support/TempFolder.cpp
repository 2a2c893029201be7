#include "tests/support/TempFolder.h"

#include <cstdlib>

namespace test {

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "quarro-test-XXXXXX";
    if (!::mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    path_ = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path sourceFolder() {
    return QUARRO_SOURCE_DIR;
}

} // namespace test
