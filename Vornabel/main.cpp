// The entry point only starts the application object.
#include <QtQml/QQmlExtensionPlugin>

#include "Vornabel/App/Shell/VornabelApp.hpp"

Q_IMPORT_QML_PLUGIN(VornabelPlugin)

int main(int argc, char* argv[]) { return vornabel::VornabelApp::main(argc, argv); }
