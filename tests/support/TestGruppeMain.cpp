#include "TestGruppe.h"

int main(int argc, char** argv)
{
    return norvana::test::testGruppeStarten(argc, argv);
}
