#pragma once
// The label halo remembered between runs.
namespace burgolan {

struct TextStyle;

// Gives `style` the remembered halo; without one it keeps its own (no halo, white).
void loadTextHalo(TextStyle& style);
void saveTextHalo(const TextStyle& style);

} // namespace burgolan
