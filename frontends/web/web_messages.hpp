// The program's messages on their way to the page's message area: what a
// failed load told, a slot's outcome, the fatal stop's report.
#pragma once

namespace web {

// Shows the text in the page's message area (page.js).
void show_message(const char* text);

}  // namespace web
