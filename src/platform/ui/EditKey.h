#pragma once

namespace nr {

// Editing keys the focused input field understands.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

}  // namespace nr
