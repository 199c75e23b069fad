#pragma once

#include "core/Error.h"
#include "core/Recording.h"

// The rules every stored script meets, for a script that sits in a list such as the library.
namespace ScriptValidation {

// As ScriptFormat::validate(), with a message that names the script by its place in the list
// (`position`, counted from 0): "Script 2, section 1: enter a title."
Result<void> validateInList(const Recording& recording, qsizetype position);

} // namespace ScriptValidation
