#pragma once
// Template readers of the load-more tip and its row, the looping scroll rect and the screen
// adaptation components. Rectangles and parts they point at are child paths of the object
// they sit on (empty: the object itself). Safe to call more than once.
namespace UIWidgets {

void RegisterListAndScreenTemplateReaders();

}  // namespace UIWidgets
