#pragma once
// Template readers of the picture widgets (ImagePro, MirrorImage, CircleImage,
// HollowOutMask) and their helpers. Registered with the window framework's readers; safe to
// call more than once.
namespace UIImages {

void RegisterImageTemplateReaders();

}  // namespace UIImages
