#include "app/Anwendung.h"
#include "app/MitgliedApp.h"
#include "app/Startablauf.h"

int main(int argc, char** argv)
{
    norvana::Anwendung app(argc, argv);
    norvana::MitgliedApp* root = nullptr;
    auto start = norvana::startablauf(norvana::StartDienste::standard([&root] {
        root = new norvana::MitgliedApp;
        root->resize(1280, 800);
        root->show();
    }));
    const int code = app.exec();
    delete root;
    return code;
}
