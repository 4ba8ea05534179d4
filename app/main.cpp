#include "toolkit/application.h"
#include "ui/tbase.h"

int main(int argc, char** argv) {
    return kvarnelis::toolkit::RunApplication(
        argc, argv, [] { return std::make_unique<kvarnelis::ui::TBase>(); });
}
