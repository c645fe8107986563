// The floor of the desktop host's start-up: a program that loads the same
// shared libraries (it links what the host links) and draws one 640 x 960
// frame with SDL's software renderer, nothing more. bench/startup.sh times
// it beside `grailwick --frames 1`.
#include <SDL.h>

int main()
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer)
        return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return 0;
}
