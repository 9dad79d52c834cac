#pragma once
// The numbers of the help's worked example and sentence table, taken from the characteristic
// engine, and the fill-in of the page templates that show them.
//
// A template holds placeholders {{key}}. Every value goes into the page as an element marked with
// data-k="key" (a span, or a table cell), so that a test can find each number the page shows and
// compare it with the numbers expected for the example date.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numiva::help {

// Raised when a template names an unknown value, or when the steps the page tells no longer add
// up to what the engine computes.
class HelpPageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Placeholder key -> HTML that replaces it.
using PageValues = std::map<std::string, std::string>;

// The values of the worked example for a date text in day.month.year order: working digits,
// sums, counters, sentences, characteristic text, life number and the points of both lines.
PageValues workedExampleValues(std::string_view dateText);

// The values that do not depend on the example date: the sentence table and the DM examples of
// the method page.
PageValues referenceValues();

// Replaces every {{key}} of the template by its value. fileName only names the template in errors.
std::string fillTemplate(std::string_view pageTemplate, const PageValues& values, std::string_view fileName);

// Text made safe for HTML.
std::string escapeHtml(std::string_view text);

}  // namespace numiva::help
