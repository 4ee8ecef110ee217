#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace precifix {

class Form;

// The Qt views of the plug-in's windows. Each window is drawn by the Designer
// form of its controller's name; a new dialog adds its .ui file to the list
// in WindowViews.cpp and to the resources of the views library.

// The window's Designer form, unbound; throws when the window has none.
std::unique_ptr<QWidget> LoadDesign(const QString& windowName, QWidget* parent = nullptr);

// The window's view: its Designer form bound to the controller.
std::unique_ptr<QWidget> CreateView(Form& form, QWidget* parent = nullptr);

}  // namespace precifix
