// Placeholder generator: the menu's three pictures, until the real art lands.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen <data folder>\n");
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    _rgb_r_shift_32 = 16;
    _rgb_g_shift_32 = 8;
    _rgb_b_shift_32 = 0;
    std::string dir = argv[1];

    BITMAP* logo = create_bitmap(720, 240);
    clear_to_color(logo, 0xFF00FF);
    textout_centre_ex(logo, font, "TAMBREL", 360, 116, 0xE0C040, -1);
    BITMAP* options = create_bitmap(400, 280);
    clear_to_color(options, 0xFF00FF);
    const char* labels[4] = {"Host Game", "Join Game", "Host and Play", "Quit"};
    for (int k = 0; k < 4; k++) textout_ex(options, font, labels[k], 10, 18 + 79 * k, 0xE0E0E0, -1);
    BITMAP* sliders = create_bitmap(32, 160);
    clear_to_color(sliders, 0xFF00FF);
    rectfill(sliders, 4, 132, 28, 156, 0xC04040);

    int bad = 0;
    bad |= save_bitmap((dir + "/logo.bmp").c_str(), logo, nullptr);
    bad |= save_bitmap((dir + "/options.bmp").c_str(), options, nullptr);
    bad |= save_bitmap((dir + "/sliders.bmp").c_str(), sliders, nullptr);
    destroy_bitmap(logo);
    destroy_bitmap(options);
    destroy_bitmap(sliders);
    return bad ? 1 : 0;
}
END_OF_MAIN()
