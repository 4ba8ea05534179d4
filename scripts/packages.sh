# SPDX-License-Identifier: GPL-3.0-or-later
# Debian packages the build needs, sourced by the run and test scripts.
build_packages=(cmake g++ make)
window_packages=(qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-liberation2)
file_packages=(nlohmann-json3-dev)
test_packages=(libgtest-dev libbenchmark-dev valgrind poppler-utils appstream desktop-file-utils ngspice)
fuzz_packages=(clang libclang-rt-14-dev)
