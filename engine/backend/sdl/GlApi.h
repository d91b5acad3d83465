/*
 * Holds the renderer's OpenGL entry points in one struct generated from a macro list, so a
 * function's type, member and looked-up name are written once. Setting GL_GLES_PROTOTYPES to 0
 * keeps gl3.h from declaring the functions themselves; its types and constants are used, and calls
 * go through the table. The order is to make a context current, call Load on the object Current()
 * returns, and only then use the pointers or the helpers. The two buffer helpers take no buffer
 * argument: they work on what is bound, so binding first is the caller's part.
 */
#pragma once
// The OpenGL functions the renderer uses, loaded through the backend's
// lookup (SDL_GL_GetProcAddress, or WebGL's in the browser) into one table. Only the OpenGL ES 3.0 subset is
// used, which OpenGL 3.3 core also has, so the same calls run on both
// context kinds; shaders get their #version line from ShaderHeader().

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <cstddef>
#include <initializer_list>
#include <string>

namespace Engine::Gl {

// One pointer per OpenGL function, named without the gl prefix, so a call reads gl.Clear(...)
// instead of glClear(...). Each pointer starts null and gets its value in Load; calling one before
// that is a call through a null pointer. Code that may run without a loaded table, such as a
// destructor, has to test an entry first, as Batch2D's does with DeleteBuffers. The struct owns no
// OpenGL objects, so destroying or copying it releases nothing in the context.
struct Api {
// The single list behind both the members and the loading. Each X(type, member, name) entry is
// expanded by whichever macro is passed as X. To use another OpenGL function, add one entry here
// and nothing else: the pointer and its lookup follow from it. Every line but the last must end in
// a backslash, and a // comment inside the list would swallow the entries after it, because lines
// are joined before comments are removed. Load fails when any entry cannot be found, so an entry
// that one kind of context lacks stops the renderer's table from loading there.
#define STACKSLICE_GL_FUNCTIONS(X)                                                                              \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                                  \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                                     \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                                           \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                                            \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                                         \
    X(PFNGLBINDSAMPLERPROC, BindSampler, glBindSampler)                                                        \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                                        \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                            \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)                                            \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                                      \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                                           \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                                                  \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)                       \
    X(PFNGLCLEARPROC, Clear, glClear)                                                                          \
    X(PFNGLCOLORMASKPROC, ColorMask, glColorMask)                                                              \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                                           \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf, glClearDepthf)                                                        \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                                  \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                                  \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                                     \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                                                 \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                                  \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                                  \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)                                \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers, glDeleteSamplers)                                               \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                                   \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                                              \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                                              \
    X(PFNGLDEPTHRANGEFPROC, DepthRangef, glDepthRangef)                                                        \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                                                    \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                                           \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                                                     \
    X(PFNGLENABLEPROC, Enable, glEnable)                                                                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)                    \
    X(PFNGLFINISHPROC, Finish, glFinish)                                                                       \
    X(PFNGLFLUSHPROC, Flush, glFlush)                                                                          \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer)                    \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D)                             \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                                              \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                                           \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                                            \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                                         \
    X(PFNGLGENSAMPLERSPROC, GenSamplers, glGenSamplers)                                                        \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                                        \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                            \
    X(PFNGLGETERRORPROC, GetError, glGetError)                                                                 \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, GetFramebufferAttachmentParameteriv,                      \
      glGetFramebufferAttachmentParameteriv)                                                                   \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                                                        \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                                      \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                                         \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                                        \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                                                              \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                                   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                                        \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                                        \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                                           \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)                                \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample, glRenderbufferStorageMultisample) \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri, glSamplerParameteri)                                      \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                                                    \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                                     \
    X(PFNGLSTENCILFUNCPROC, StencilFunc, glStencilFunc)                                                        \
    X(PFNGLSTENCILMASKPROC, StencilMask, glStencilMask)                                                        \
    X(PFNGLSTENCILOPPROC, StencilOp, glStencilOp)                                                              \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                                           \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                                  \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                                                  \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                                              \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                              \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                                              \
    X(PFNGLUNIFORM2FVPROC, Uniform2fv, glUniform2fv)                                                           \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                                                           \
    X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                                              \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                                                           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv, glUniformMatrix3fv)                                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                                \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)
// Turns an entry into a member declaration: X(PFNGLCLEARPROC, Clear, glClear) becomes
// PFNGLCLEARPROC Clear = nullptr;. The third argument is not needed here; Load uses it as the
// lookup string. The null initialiser is what makes a test such as !gl.DeleteBuffers meaningful
// before loading, since without it a table that is not static would hold indeterminate pointers.
// The semicolon is part of the macro because the list puts nothing between its entries.
#define STACKSLICE_GL_MEMBER(type, member, name) type member = nullptr;
    // Expands to the whole run of pointer members, declared in list order. The helper macro is
    // undefined straight afterwards so that it does not reach files including this header, while
    // STACKSLICE_GL_FUNCTIONS stays defined because GlApi.cpp expands it a second time inside
    // Load. As both expansions read the same list, a member cannot be declared and then forgotten
    // when loading.
    STACKSLICE_GL_FUNCTIONS(STACKSLICE_GL_MEMBER)
#undef STACKSLICE_GL_MEMBER

    bool es = false;  // an OpenGL ES context (else desktop core)

    // Loads every function of the current context through `lookup`; on
    // failure returns false and names the first missing function in `missing`.
    using Lookup = void* (*)(const char* name);
    // Needs the context to be current, since a lookup may depend on it. Entries are filled in list
    // order and loading stops at the first null result. After a failure the table is therefore
    // partly filled: the entries before the missing one are set, the missing one is null and later
    // ones keep their earlier value, so it must not be used for drawing. `es` is set before the
    // first lookup, even when loading then fails, and `missing` is left untouched on success.
    // Lookup is a plain function pointer, so a lambda with captures cannot be passed.
    bool Load(bool esContext, Lookup lookup, std::string& missing);
    // "#version 300 es" or "#version 330 core", and highp as the default precision.
    std::string ShaderHeader() const;
};

// The table of the current context.
Api& Current();

// A new 2D texture with linear filtering and clamped edges, left bound.
GLuint CreateLinearTexture();
// Describes the bound GL_ARRAY_BUFFER to the bound vertex array as packed
// float attributes 0, 1, 2, ... of the given component counts.
void PackedFloatAttributes(std::initializer_list<int> components);
// Uploads `bytes` to the bound GL_ARRAY_BUFFER, growing its storage (tracked
// in `capacity`) to twice the need when it is too small.
void StreamArrayBuffer(const void* data, std::size_t bytes, std::size_t& capacity);

}  // namespace Engine::Gl
