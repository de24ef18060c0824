#pragma once
// The layer commands of the window: the Layers panel (View > Layers shows it beside the client
// area, the window growing by it), Edit > Add Layer and Move to Layer, the layer of an item the
// selection tool picks made current, and the reason drawing onto a hidden or locked layer did
// nothing shown in the status bar.
namespace burgolan {

class LayersPanel;
class MainWindow;

// Makes the panel and wires it; the window keeps it.
LayersPanel* installLayerCommands(MainWindow& window);

// Shows or hides the panel and grows or shrinks the window by it, so that the client area keeps
// its size.
void showLayersPanel(MainWindow& window, LayersPanel& panel, bool shown);

} // namespace burgolan
