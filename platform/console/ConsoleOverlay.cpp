/*
 * Draws the debug console with Dear ImGui over the game's window. Attach creates the ImGui
 * context, starts its SDL and OpenGL backends and registers for window events; Detach undoes this
 * and does nothing when not attached. Each Draw builds and renders one ImGui frame while the
 * console is visible. The widgets write straight back to _console, which holds the log, the filter
 * and the visibility.
 */
#include "platform/console/ConsoleOverlay.h"

#include "platform/console/ConsoleCommand.h"
#include "platform/console/DebugConsole.h"
#include "platform/log/EngineLog.h"
#include "platform/render/SdlGlBackend.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <map>
#include <memory>

namespace Platform
{
namespace
{
ImVec4 SeverityColour(LogSeverity aSeverity)
{
    switch (aSeverity)
    {
    case LogSeverity::Debug:
        return {0.62f, 0.62f, 0.66f, 1};
    case LogSeverity::Warning:
        return {1.0f, 0.82f, 0.30f, 1};
    case LogSeverity::Error:
        return {1.0f, 0.42f, 0.40f, 1};
    case LogSeverity::Info:
        // Info shares the final colour with any value outside the enum.
        break;
    }
    return {0.92f, 0.94f, 0.92f, 1};
}

// The console's font has Latin-1 only: the log's arrow between sender and message becomes "»".
std::string Displayable(const std::string& aText)
{
    static const std::string arrow = "\u25BA";
    std::string text = aText;
    // The search resumes at the same index and still ends, because the replacement does not
    // contain the arrow.
    for (std::size_t at = text.find(arrow); at != std::string::npos; at = text.find(arrow, at))
        text.replace(at, arrow.size(), "\u00BB");
    return text;
}

// The commands' paths as a tree: each group a node, each command a leaf button.
struct CommandNode
{
    // The map is ordered, so groups and commands are drawn sorted by name.
    std::map<std::string, CommandNode> children;
    std::string path; // set on leaves
};

void DrawNode(const std::string& aName, const CommandNode& aNode)
{
    if (!aNode.path.empty())
    {
        if (ImGui::Button(aName.c_str()))
            ConsoleCommands::Execute(aNode.path);
        return;
    }
    if (ImGui::TreeNodeEx(aName.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
    {
        for (const auto& [name, child] : aNode.children)
            DrawNode(name, child);
        // TreePop may be called only when TreeNodeEx returned true, so it belongs inside this
        // branch.
        ImGui::TreePop();
    }
}
} // namespace

ConsoleOverlay::~ConsoleOverlay()
{
    Detach();
}

void ConsoleOverlay::Attach(SdlGlBackend& aWindow)
{
    // Attaching again first drops the previous listener and context.
    Detach();
    auto* window = static_cast<SDL_Window*>(aWindow.NativeWindow());
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing written next to the game
    io.FontGlobalScale = aWindow.PixelScale();
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.94f;
    // The GLSL version has to suit the context: an OpenGL ES context does not accept "330 core".
    const bool gles = aWindow.GlVersion().find("OpenGL ES") != std::string::npos;
    if (!ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext()) ||
        !ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core"))
    {
        EngineLog::Warning("[Console] The debug console could not start its drawing; it stays hidden.");
        ImGui::DestroyContext();
        return;
    }
    // Set only after both backends have started, so after a failure Draw and Detach do nothing.
    _window = &aWindow;
    _attached = true;
    _listener = aWindow.AddEventListener(
        [this](const SDL_Event& aEvent)
        {
            // A held key toggles once, because its repeats are excluded. The toggling key press is
            // not passed on to ImGui.
            if (aEvent.type == SDL_KEYDOWN && aEvent.key.repeat == 0 &&
                aEvent.key.keysym.sym == SDLK_BACKQUOTE)
            {
                _console.Toggle();
                return;
            }
            ImGui_ImplSDL2_ProcessEvent(&aEvent);
        });
}

void ConsoleOverlay::Detach()
{
    if (!_attached)
        return;
    // The listener goes first, so no event reaches ImGui after its shutdown. The backends keep
    // their data in the context, so it is destroyed after them.
    _window->RemoveEventListener(_listener);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _attached = false;
    _window = nullptr;
}

void ConsoleOverlay::Draw()
{
    if (!_attached || !_console.IsVisible())
        return;
    // The backends go before ImGui::NewFrame, which uses the display size and frame time that the
    // SDL backend sets.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawWindow();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ConsoleOverlay::DrawWindow()
{
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
    // The console covers the full width and the top 62% of the height, about 446 of 720 units.
    ImGui::SetNextWindowSize({display.x, display.y * 0.62f}, ImGuiCond_Always);
    bool open = true;
    if (ImGui::Begin("Console", &open,
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse))
    {
        DrawLog();
        DrawCommands();
    }
    // End is due whatever Begin returned, unlike TreePop.
    ImGui::End();
    // ImGui clears open when the window's close button is pressed.
    if (!open)
        _console.Hide();
}

void ConsoleOverlay::DrawLog()
{
    ConsoleLog& log = _console.Log();
    static const char* const names[4] = {"Debug", "Info", "Warning", "Error"};
    for (int i = 0; i < 4; ++i)
    {
        // Checkbox i stands for severity i - 1, the same mapping that Passes uses for shown.
        ImGui::PushStyleColor(ImGuiCol_Text, SeverityColour(static_cast<LogSeverity>(i - 1)));
        const std::string label =
            std::string(names[i]) + " " + std::to_string(log.Count(static_cast<LogSeverity>(i - 1)));
        ImGui::Checkbox(label.c_str(), &_console.shown[i]);
        ImGui::PopStyleColor();
        ImGui::SameLine();
    }
    if (ImGui::Button("Clear"))
        log.Clear();
    char filter[128] = {};
    // ImGui edits a fixed array: at most 127 characters are copied, and the zero fill supplies the
    // terminator that copy does not write.
    _console.filter.copy(filter, sizeof filter - 1);
    ImGui::SetNextItemWidth(-1);
    if (ImGui::InputTextWithHint("##filter", "filter", filter, sizeof filter))
        _console.filter = filter;

    // A negative height leaves that much space free below the list, here four and a half rows for
    // the commands.
    ImGui::BeginChild("lines", {0, -ImGui::GetFrameHeightWithSpacing() * 4.5f}, true,
                      ImGuiWindowFlags_HorizontalScrollbar);
    for (const ConsoleLog::Line& line : log.Lines())
        if (ConsoleLog::Passes(line, _console.filter, _console.shown))
        {
            ImGui::PushStyleColor(ImGuiCol_Text, SeverityColour(line.severity));
            ImGui::TextUnformatted(Displayable(line.text).c_str());
            ImGui::PopStyleColor();
        }
    // New lines keep the view at the bottom.
    if (log.Lines().size() != _seenLines)
        ImGui::SetScrollHereY(1.0f);
    // Remembered for the next draw: while the count stays the same, the user's own scroll position
    // is left alone.
    _seenLines = log.Lines().size();
    ImGui::EndChild();
}

void ConsoleOverlay::DrawCommands()
{
    CommandNode root;
    for (const ConsoleCommands::Entry& entry : ConsoleCommands::All())
    {
        CommandNode* node = &root;
        std::size_t start = 0;
        // For "Test/Money" the slash is at 4, so the walk enters the child "Test" and start
        // becomes 5; the rest, "Money", becomes the leaf. A path without a slash becomes a leaf
        // directly under the root.
        for (std::size_t slash = entry.path.find('/'); slash != std::string::npos;
             slash = entry.path.find('/', start))
        {
            node = &node->children[entry.path.substr(start, slash - start)];
            start = slash + 1;
        }
        node->children[entry.path.substr(start)].path = entry.path;
    }
    ImGui::TextDisabled("Commands");
    for (const auto& [name, node] : root.children)
        DrawNode(name, node);
}

} // namespace Platform
