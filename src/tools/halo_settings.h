#pragma once
// The label halo remembered between runs.
namespace burgolan {

class PictureSurface;

// Gives `surface` the remembered halo; without one it keeps its own (no halo, white).
void loadTextHalo(PictureSurface& surface);
void saveTextHalo(const PictureSurface& surface);

} // namespace burgolan
