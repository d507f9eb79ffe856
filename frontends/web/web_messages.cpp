/*
 * Hands a message to the page's script, decoded from UTF-8 into a JavaScript string.
 */
#include "frontends/web/web_messages.hpp"

#include <emscripten/emscripten.h>

namespace web {
namespace {

EM_JS(void, show_on_page, (const char* text), { Module.torvexMessage(UTF8ToString(text)); });

}  // namespace

void show_message(const char* text) { show_on_page(text); }

}  // namespace web
