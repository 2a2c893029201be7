/*
 * Calls the page methods through a host method table, by name and signature, and collects the
 * addresses that reach the opener. A test serves the pages before it calls.
 */
#include "host/desktop/WebPages.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct WebPages : testing::Test {
    void serve(const std::string& storePage) {
        desktop::serveWebPages(host, storePage, [this](const std::string& address) { opened.push_back(address); });
    }

    engine::MethodTable host;
    std::vector<std::string> opened;
};

// Only the last address passes. A leading space, an inner space or a newline is enough to stop one
// that otherwise has a web scheme.
TEST_F(WebPages, OnlyWebAddressesReachTheBrowser) {
    serve("");
    for (const std::string address :
         {"", "file:///etc/passwd", "javascript:alert(1)", "--help", " https://example.org/",
          "https://example.org/ --kiosk", "https://example.org/\nb", "http://example.org/?a&b"}) {
        host.call("openWeb", "(Ljava/lang/String;)V", {address});
    }
    EXPECT_THAT(opened, ElementsAre("http://example.org/?a&b"));
}

TEST_F(WebPages, TheStorePageOpensIfOneIsSet) {
    serve("");
    host.call("openUpdatePage", "()V", {});
    EXPECT_THAT(opened, IsEmpty());

    // Serving again on the same table replaces the earlier store page.
    serve("https://example.org/store");
    host.call("openUpdatePage", "()V", {});
    EXPECT_THAT(opened, ElementsAre("https://example.org/store"));
}

} // namespace
} // namespace test
