// What the reader says about the written items it did not read: each named once, as the
// question wrote it, and, where the form is a common one the reader leaves alone on
// purpose, how to write it so that it is read.
#pragma once

#include <string>
#include <string_view>

namespace zy::ask {

// "the text '0,2087 nm' around a number could not be read: write 0.2087 with a decimal point"
std::string unread_doubt(std::string_view item);

// "the value '0.6 Tm' is relative to another quantity: state the value itself"
std::string relative_doubt(std::string_view item);

}  // namespace zy::ask
