// The reference for the demo's start-up cost: a bare SDL program that opens one software-framebuffer window of the
// demo's size at the demo's position, presents one frame and exits. Another size may be given (WIDTH HEIGHT), as
// the demo's at a higher resolution.
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 538, height = argc > 2 ? std::atoi(argv[2]) : 379;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Form1", 128, 97, width, height, SDL_WINDOW_SHOWN);
  if (!window) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 212, 208, 200));
  SDL_UpdateWindowSurface(window);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
