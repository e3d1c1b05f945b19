// This folder comes first on the include path of the model libraries. Any
// QtWidgets header pulls in this file, so a widget include there stops the build.
#error "QtWidgets is not available in a model library: move the widget code into a ui/ folder"
