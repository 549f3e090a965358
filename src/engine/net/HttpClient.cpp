/*
 * Owns the single client in a file-local pointer; replacing it destroys the previous one, so
 * pointers obtained earlier must not be kept.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/CurlHttpClient.h"

namespace engine {

namespace {
std::unique_ptr<HttpClient> g_instance;
}

HttpClient* HttpClient::getInstance() {
    if (!g_instance) {
        g_instance = std::make_unique<CurlHttpClient>();
    }
    return g_instance.get();
}

void HttpClient::setInstance(std::unique_ptr<HttpClient> client) {
    g_instance = std::move(client);
}

}  // namespace engine
