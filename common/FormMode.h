#pragma once

// How a form opens: to change what it shows, or only to show it. The regulation editor
// publishes it as its OpenMode, which the system numbers 0 (editing) and 1 (viewing).
enum class FormMode
{
    Edit = 0,
    View = 1,
};
