//# allFunctionsCalledOnLoad
// The link puts these lines first in prism.js: V8 then compiles every function of it as it
// streams in, off the page's main thread, rather than each at its first call on it, which would
// hold up the first prompt.
